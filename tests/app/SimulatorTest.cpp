// The balancing simulator: games side by side on threads share nothing, the simulated player
// keeps its pace and buying habit, and bad options or an unwritable report end with one line.
#include "CommandLine.h"
#include "SimulationReport.h"
#include "Simulator.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace ringshot {
namespace {

// Plays short simulator games in-process through SimulateSeeds, then drives the same feature
// through the command line parser and through the built binary. The in-process tests fill a
// SimulationSettings with Short and read back one SeedRun per seed, whose levels and purchases
// must agree with each other. The table tests build SeedRun values by hand, so the expected
// medians and CSV text can be worked out on paper. The binary tests go through RunBinary, which
// gathers exit status and output, and read the written report back with ReadText.
SimulationSettings Short(int levels, int seeds, std::uint64_t firstSeed, int threads) {
    SimulationSettings settings;
    settings.levels = levels;
    settings.seeds = seeds;
    settings.firstSeed = firstSeed;
    settings.threads = threads;
    return settings;
}

// Compares field by field, so a failure names the part that differs. The order of levels, timeline
// entries and purchases counts too, not only their contents.
void ExpectSameRun(const SeedRun& together, const SeedRun& alone) {
    EXPECT_EQ(together.seed, alone.seed);
    EXPECT_EQ(together.error, alone.error);
    EXPECT_EQ(together.levels, alone.levels) << "seed " << alone.seed;
    EXPECT_EQ(together.timeline, alone.timeline) << "seed " << alone.seed;
    EXPECT_EQ(together.purchases, alone.purchases) << "seed " << alone.seed;
}

TEST(Simulator, TwoSeedsOnTwoThreadsPlayAsEachDoesAlone) {
    const std::vector<SeedRun> first = SimulateSeeds(Short(3, 1, 11, 1));
    const std::vector<SeedRun> second = SimulateSeeds(Short(3, 1, 12, 1));
    // Two seeds counting up from 11 are 11 and 12, the same two played alone above. The results
    // must come back in seed order, whichever thread finishes first, since they are matched by
    // index below.
    const std::vector<SeedRun> together = SimulateSeeds(Short(3, 2, 11, 2));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(together.size(), 2u);
    ASSERT_TRUE(first[0].error.empty()) << first[0].error;
    ASSERT_EQ(first[0].levels.size(), 3u);
    ExpectSameRun(together[0], first[0]);
    ExpectSameRun(together[1], second[0]);

    // The rows say what was played: won levels one after another, the taps at four a second
    // over the level's time, the money of the strikes.
    for (const LevelRecord& row : first[0].levels) {
        EXPECT_TRUE(row.cleared) << row.level;
        EXPECT_FALSE(row.templateName.empty());
        // Short leaves the tap rate at its default, so the 4.0 here has to follow that default if
        // it changes. A level of 12.5 seconds should give about 50 taps; the slack of 1.5 covers
        // the taps at either end of the level.
        EXPECT_NEAR(row.taps, row.seconds * 4.0, 1.5) << row.level;
        EXPECT_GT(row.ballsFired, 0);
        EXPECT_GT(row.strikes, 0);
        EXPECT_GT(row.moneyEarned, 0);
    }
    // The spending in the rows is the purchases made.
    long long spent = 0;
    // The rows and the purchase list record the same money separately, so the two sums catch a
    // purchase that is missing from a row or counted twice.
    for (const LevelRecord& row : first[0].levels) spent += row.moneySpent;
    long long paid = 0;
    for (const PurchaseRecord& purchase : first[0].purchases) paid += purchase.price;
    EXPECT_EQ(spent, paid);
}

TEST(Simulator, EachStrategyBuysItsLineOrWaitsForIt) {
    // Three short levels pay for the first cooldown (100) but for no shooter or ball (1000).
    const struct {
        SimulationStrategy strategy;
        bool buys;
    } cases[] = {{SimulationStrategy::Cheapest, true},
                 {SimulationStrategy::Cooldown, true},
                 {SimulationStrategy::Shooters, false},
                 {SimulationStrategy::Balls, false}};
    for (const auto& c : cases) {
        SimulationSettings settings = Short(3, 1, 5, 1);
        settings.strategy = c.strategy;
        const std::vector<SeedRun> runs = SimulateSeeds(settings);
        ASSERT_TRUE(runs[0].error.empty()) << runs[0].error;
        EXPECT_EQ(!runs[0].purchases.empty(), c.buys) << StrategyName(c.strategy);
        for (const PurchaseRecord& purchase : runs[0].purchases)
            EXPECT_EQ(purchase.line, 0) << StrategyName(c.strategy);
    }
}

TEST(Simulator, SecondsPerLevelAreTheMedianAndRangeOverTheSeedsThatCleared) {
    // Sets just the fields the spread needs. A row counts as cleared unless the caller says
    // otherwise.
    auto row = [](std::uint64_t seed, int level, double seconds, bool cleared = true) {
        LevelRecord r;
        r.seed = seed;
        r.level = level;
        r.seconds = seconds;
        r.cleared = cleared;
        return r;
    };
    std::vector<SeedRun> runs(3);
    runs[0].levels = {row(1, 1, 10.0), row(1, 2, 30.0)};
    runs[1].levels = {row(2, 1, 20.0), row(2, 2, 50.0)};
    // The third seed fails level 2 after 900 seconds. That time must not count: level 2 keeps 30
    // and 50, which gives two seeds, a median of 40 and a maximum of 50. Level 1 has 10, 20 and
    // 40, so its median is the middle value, 20.
    runs[2].levels = {row(3, 1, 40.0), row(3, 2, 900.0, false)};
    const std::vector<LevelSpread> spread = SecondsPerLevel(runs);
    ASSERT_EQ(spread.size(), 2u);
    EXPECT_EQ(spread[0].seeds, 3);
    EXPECT_DOUBLE_EQ(spread[0].median, 20.0);
    EXPECT_DOUBLE_EQ(spread[0].min, 10.0);
    EXPECT_DOUBLE_EQ(spread[0].max, 40.0);
    EXPECT_EQ(spread[1].seeds, 2);
    EXPECT_DOUBLE_EQ(spread[1].median, 40.0);  // an even count: the mean of the middle two
    EXPECT_DOUBLE_EQ(spread[1].max, 50.0);
}

TEST(Simulator, ATemplateNameWithACommaStaysOneCsvField) {
    std::vector<SeedRun> runs(1);
    LevelRecord r;
    r.seed = 4;
    r.level = 1;
    // Holds both a comma and quotes, so the field has to be wrapped in quotes and each inner quote
    // doubled.
    r.templateName = "Ring \"A\", hard";
    r.cleared = true;
    r.seconds = 12.5;
    runs[0].levels = {r};
    const std::string csv = LevelsCsv(runs);
    // The leading line break ties the match to the start of a row below the header. The match
    // stops after the seconds, so later columns can change without touching this test.
    EXPECT_NE(csv.find("\n4,1,\"Ring \"\"A\"\", hard\",1,12.50,"), std::string::npos) << csv;
}

TEST(Simulator, BadSimulateOptionsAreRefusedWithAReason) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--simulate", "--levels", "0"}, "--levels needs a whole number from 1 to 10000, not \"0\""},
        {{"--simulate", "--seeds", "-1"}, "--seeds needs a whole number from 1 to 10000, not \"-1\""},
        {{"--simulate", "--taps-per-second", "0"},
         "--taps-per-second needs a number above 0 and at most 60, not \"0\""},
        {{"--simulate", "--taps-per-second", "nan"},
         "--taps-per-second needs a number above 0 and at most 60, not \"nan\""},
        {{"--simulate", "--strategy", "fastest"},
         "--strategy needs cheapest, cooldown, shooters or balls, not \"fastest\""},
        {{"--simulate", "--report"}, "--report needs a folder"},
        {{"--levels", "3"},
         "--levels, --seeds, --taps-per-second, --strategy and --report go with --simulate"},
    };
    for (const auto& [args, expected] : cases) {
        // Declared inside the loop so that a message left by one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, error)) << expected;
        EXPECT_EQ(error, expected);
    }
    std::string error;
    // The accepted counterpart: values differ from one another, so an option stored in the wrong
    // field shows up.
    auto options = ParseCommandLine({"--simulate", "--levels", "30", "--seeds", "8", "--taps-per-second",
                                     "2.5", "--strategy", "balls", "--report", "out"},
                                    error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->simulate);
    EXPECT_EQ(options->simulateLevels, 30);
    EXPECT_EQ(options->simulateSeeds, 8);
    EXPECT_FLOAT_EQ(options->simulateTapsPerSecond, 2.5f);
    EXPECT_EQ(options->simulateStrategy, "balls");
    EXPECT_EQ(options->simulateReport, "out");
}

// Opens in binary mode because it also reads the PNG plots. A file that cannot be opened gives an
// empty string, which then fails the caller's comparison.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The exit code stays -1 when the pipe cannot be opened, a value no normal exit status can equal.
struct BinaryRun {
    int exitCode = -1;
    std::string output;
};

// The command goes through the shell, so callers must quote any path in args themselves. Standard
// error is merged into standard output, which lets a test see everything the run printed. The pipe
// is read to its end before pclose collects the status.
BinaryRun RunBinary(const std::string& args) {
    BinaryRun run;
    if (FILE* pipe = popen((std::string(RINGSHOT_BINARY) + " " + args + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

TEST(Simulator, TheBinaryEndsBadRunsWithOneLineAndTheirExitStatus) {
    engine::testing::TempFolder work;
    // A regular file stands where the report's parent folder would have to be, so creating the
    // report folder fails whatever the user's permissions. The temporary stream closes at the end
    // of the statement, so the file exists before the binary starts.
    std::ofstream(work.path() / "file") << "not a folder";
    const std::string underFile = "'" + (work.path() / "file" / "report").string() + "'";
    const struct {
        std::string args;
        int exitCode;
        std::string line;
    } cases[] = {
        {"--simulate --levels 0", 2, "ringshot: --levels needs a whole number from 1 to 10000, not \"0\"\n"},
        {"--simulate --seeds -1", 2, "ringshot: --seeds needs a whole number from 1 to 10000, not \"-1\"\n"},
        {"--simulate --levels 1 --seeds 1 --report " + underFile, 5,
         "ringshot: cannot write the report in " + (work.path() / "file" / "report").string() + ": "},
    };
    for (const auto& c : cases) {
        const BinaryRun run = RunBinary(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.output;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. The report case needs that, because the system's own reason follows the
        // final colon.
        EXPECT_EQ(run.output.rfind(c.line, 0), 0u) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

TEST(Simulator, TheReportHoldsTheTablesThePageAndItsPlots) {
    engine::testing::TempFolder work;
    const std::string report = (work.path() / "out").string();
    const BinaryRun run = RunBinary("--simulate --levels 1 --seeds 2 --report '" + report + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string levels = ReadText(work.path() / "out" / "levels.csv");
    // Checks the header and the start of the first row together. No first seed is passed, so the
    // rows rely on the default numbering, 1 and then 2.
    EXPECT_EQ(
        levels.rfind("seed,level,template,cleared,seconds,taps,balls_fired,strikes,money_earned,money_spent,"
                     "upgrades_bought,buffs_picked\n1,1,",
                     0),
        0u)
        << levels;
    EXPECT_NE(levels.find("\n2,1,"), std::string::npos) << levels;
    const std::string page = ReadText(work.path() / "out" / "index.html");
    for (const char* plot : {"seconds.png", "money.png", "upgrades.png", "balls.png"}) {
        EXPECT_NE(page.find(std::string("src=\"") + plot + "\""), std::string::npos) << plot;
        const std::string png = ReadText(work.path() / "out" / plot);
        // The first four bytes of the PNG signature. For a missing plot the text is empty and so
        // is its substring, so the check fails without throwing.
        EXPECT_EQ(png.substr(0, 4), "\x89PNG") << plot;
    }
}

}  // namespace
}  // namespace ringshot
