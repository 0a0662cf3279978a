/*
 * Turns the finished campaign runs into a folder of CSV tables, gnuplot pictures and one HTML
 * page. Per-level figures are first gathered across seeds into a list in level order, which the
 * plots, the tuning figures and the page's level table share. Functions in the unnamed namespace
 * mostly build whole files as strings, and one small writer puts them on disk, so the first
 * failure stops the report. The script and its data must be on disk before gnuplot is started, and
 * the page comes last because its content depends on whether gnuplot succeeded.
 */
#include "SimulationReport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <system_error>

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so that gnuplot runs
// with the same environment as this process.
extern char** environ;

namespace ringshot {
namespace {

/// A CSV field: quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text) {
    // Plain text goes out unchanged. Otherwise the field is wrapped in quotes and inner quotes are
    // doubled: the three characters a"b become "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Reads the input once and appends to a separate string, so the ampersand of an inserted entity is
// not escaped again. Single quotes pass through, which suits element text and attributes in double
// quotes, but not attributes in single quotes.
std::string HtmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

/// A path inside a gnuplot single-quoted string.
std::string GnuplotString(const std::filesystem::path& path) {
    // Inside single quotes gnuplot takes backslashes literally and reads a doubled quote as one
    // quote, so a folder named it's is written 'it''s'.
    std::string out = "'";
    for (char c : path.string()) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

// Fixed notation keeps large and tiny values out of exponent form and gives a column the same
// number of decimals throughout: 12.5 with two decimals becomes 12.50.
std::string Fixed(double value, int decimals = 1) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(decimals) << value;
    return out.str();
}

// Replaces the whole file. On failure `error` gets the bare file name and the system's reason; on
// success it is left untouched.
bool WriteFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    // The text may still sit in the stream's buffer. Closing here makes a failed flush, such as on
    // a full disk, show in the stream's state, where the destructor would drop it silently.
    if (out) out.close();
    if (!out) {
        error = file.filename().string() + " could not be written (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

// Takes its argument by value because it sorts it, leaving the caller's order alone. {3, 1, 2}
// gives 2; {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 = 2.5. An empty list gives 0,
// which callers that divide by a median must check for.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// One row for each sample, in the order of the runs. The header and the streamed fields are kept
// in step by hand: a new column has to be added to both at the same position.
std::string TimelineCsv(const std::vector<SeedRun>& runs) {
    std::ostringstream out;
    out << "seed,time,level,money,balls_in_flight,cooldown_level,shooters_level,balls_level\n";
    for (const SeedRun& run : runs)
        for (const TimelineSample& s : run.timeline)
            out << s.seed << ',' << Fixed(s.time) << ',' << s.level << ',' << s.money << ','
                << Fixed(s.ballsInFlight, 2) << ',' << s.cooldownLevel << ',' << s.shootersLevel << ','
                << s.ballsLevel << '\n';
    return out.str();
}

// The same layout as the timeline table, one row for each purchase. The upgrade is written by name
// and the limit flag as 0 or 1.
std::string PurchasesCsv(const std::vector<SeedRun>& runs) {
    std::ostringstream out;
    out << "seed,time,level,upgrade,price,at_limit\n";
    for (const SeedRun& run : runs)
        for (const PurchaseRecord& p : run.purchases)
            out << p.seed << ',' << Fixed(p.time, 2) << ',' << p.level << ',' << UpgradeLineName(p.line)
                << ',' << p.price << ',' << (p.reachedLimit ? 1 : 0) << '\n';
    return out.str();
}

// The plots' data, one file each, blocks of seeds apart by two blank lines (gnuplot's `index`).

std::string SecondsData(const std::vector<LevelSpread>& spread) {
    // Column order matters to PlotScript, which draws the median from column 2 and the band from
    // columns 3 and 4. The leading # makes gnuplot skip the header.
    std::ostringstream out;
    out << "# level median min max\n";
    for (const LevelSpread& s : spread)
        out << s.level << ' ' << Fixed(s.median, 2) << ' ' << Fixed(s.min, 2) << ' ' << Fixed(s.max, 2)
            << '\n';
    return out.str();
}

// Starts at the second entry, as the first has nothing before it, and leaves out a level whose
// predecessor has a median of 0 rather than divide by it. Medians of 40 and 50 seconds for levels
// 1 and 2 give the row "2 1.250".
std::string RatioData(const std::vector<LevelSpread>& spread) {
    std::ostringstream out;
    out << "# level median-over-previous-median\n";
    for (std::size_t i = 1; i < spread.size(); ++i)
        if (spread[i - 1].median > 0.0)
            out << spread[i].level << ' ' << Fixed(spread[i].median / spread[i - 1].median, 3) << '\n';
    return out.str();
}

// Time is turned from seconds into minutes, so a sample at 90 seconds starts with 1.500.
// PlotScript picks money as column 2 and balls as column 3.
std::string TimelineData(const SeedRun& run) {
    std::ostringstream out;
    out << "# seed " << run.seed << ": minutes money balls-in-flight\n";
    for (const TimelineSample& s : run.timeline)
        out << Fixed(s.time / 60.0, 3) << ' ' << s.money << ' ' << Fixed(s.ballsInFlight, 2) << '\n';
    return out.str();
}

/// One upgrade line: the campaign level of each purchase and how many of that line the seed
/// had bought by then, every seed.
std::string PurchaseData(const std::vector<SeedRun>& runs, int line) {
    std::ostringstream out;
    out << "# " << UpgradeLineName(line) << ": level purchases-so-far\n";
    for (const SeedRun& run : runs) {
        // Counts from zero again for each seed: two seeds that each buy this upgrade twice give
        // the counts 1, 2, 1, 2. The points of different seeds therefore overlay one another
        // instead of adding up.
        int step = 0;
        for (const PurchaseRecord& p : run.purchases)
            if (p.line == line) out << p.level << ' ' << ++step << '\n';
    }
    return out.str();
}

// Lets PlotScript leave out an upgrade whose data file would hold nothing but its header, since
// gnuplot has no points to draw from it.
bool HasPurchases(const std::vector<SeedRun>& runs, int line) {
    for (const SeedRun& run : runs)
        for (const PurchaseRecord& p : run.purchases)
            if (p.line == line) return true;
    return false;
}

/// The data files of the plots, by name under plots/.
std::vector<std::pair<std::string, std::string>> PlotData(const std::vector<SeedRun>& runs,
                                                          const std::vector<LevelSpread>& spread) {
    // These names are spelled again in PlotScript, so a change here must be made there too. Files
    // are produced even for seeds or upgrades without data; the script simply does not refer to
    // those.
    std::vector<std::pair<std::string, std::string>> files = {{"seconds.dat", SecondsData(spread)},
                                                              {"ratio.dat", RatioData(spread)}};
    for (const SeedRun& run : runs)
        files.emplace_back("timeline-" + std::to_string(run.seed) + ".dat", TimelineData(run));
    for (int line = 0; line < 3; ++line)
        files.emplace_back(std::string("purchases-") + UpgradeLineName(line) + ".dat",
                           PurchaseData(runs, line));
    return files;
}

/// A plot with nothing to show yet still gets its picture, saying so.
std::string EmptyPlot(const char* what) {
    // The expression 1/0 is undefined everywhere, so gnuplot draws the frame and the label but no
    // curve. With no data to scale from, the y range must be given. The label is removed
    // afterwards because it would otherwise stay for the following pictures; the range does stay,
    // so plots with data set their own.
    return std::string("set yrange [0:1]\nset label 1 '") + what +
           "' at graph 0.5,0.5 center\nplot 1/0 notitle\nunset label 1\n";
}

// Builds one script that draws all five pictures. Gnuplot settings last until they are changed, so
// the order of the sections matters: a section inherits the labels and ranges it does not set
// itself.
std::string PlotScript(const std::filesystem::path& folder, const SimulationSettings& settings,
                       const std::vector<SeedRun>& runs, const std::vector<LevelSpread>& spread) {
    auto data = [&](const std::string& name) { return GnuplotString(folder / "plots" / name); };
    auto output = [&](const char* name) { return "set output " + GnuplotString(folder / name) + "\n"; };
    std::ostringstream gp;
    gp << "set terminal pngcairo size 960,540 font 'DejaVu Sans,11'\n"
       << "set grid\nset key top left\nset border 3\nset tics nomirror\n";

    // The x range runs half a level past both ends so that the outer points are not on the frame:
    // 10 levels give 0.5 to 10.5. The ratio plot below sets neither an x label nor an x range and
    // relies on these.
    gp << output("seconds.png") << "set title 'Seconds to clear each level (" << settings.seeds << " seeds, "
       << Fixed(settings.tapsPerSecond) << " taps/s, " << StrategyName(settings.strategy) << ")'\n"
       << "set xlabel 'level'\nset ylabel 'seconds'\nset xrange [0.5:" << settings.levels << ".5]\n";
    if (spread.empty()) {
        gp << EmptyPlot("no level was cleared");
    } else {
        gp << "set yrange [0:*]\nplot " << data("seconds.dat")
           << " using 1:3:4 with filledcurves lc rgb '#b0c4de' fs transparent solid 0.5 title 'min-max over "
              "seeds', "
              "\\\n"
           << "  '' using 1:2 with linespoints lw 2 pt 7 lc rgb '#1f4e9a' title 'median', \\\n"
           << "  120 with lines dt 2 lc rgb '#c0392b' title '120 s'\n";
    }

    gp << output("ratio.png")
       << "set title 'Median time of each level over the level before'\nset ylabel 'ratio'\n";
    // A ratio needs two neighbouring levels, so with a single cleared level the data file has only
    // its header and the placeholder is drawn.
    if (spread.size() < 2) {
        gp << EmptyPlot("fewer than two levels cleared");
    } else {
        gp << "set yrange [0:*]\nplot " << data("ratio.dat")
           << " using 1:2 with linespoints lw 2 pt 7 lc rgb '#1f4e9a' title 'ratio', \\\n"
           << "  0.9 with lines dt 2 lc rgb '#888888' title '0.9', 1.4 with lines dt 2 lc rgb '#888888' "
              "title '1.4'\n";
    }

    // Pointers into `runs`, valid while this function runs. A game that ended before its first
    // sample has an empty timeline and gets no curve.
    std::vector<const SeedRun*> timed;
    for (const SeedRun& run : runs)
        if (!run.timeline.empty()) timed.push_back(&run);
    auto overTime = [&](const char* file, const char* title, const char* label, int column) {
        gp << output(file) << "set title '" << title << "'\nset ylabel '" << label
           << "'\nset xlabel 'minutes of play'\nset xrange [0:*]\n";
        if (timed.empty()) {
            gp << EmptyPlot("no time was played");
            return;
        }
        gp << "set yrange [0:*]\nplot";
        // All curves belong to one plot command. A comma, a backslash and a line break join them,
        // and the first curve goes without the separator.
        for (std::size_t i = 0; i < timed.size(); ++i)
            gp << (i ? ", \\\n " : "") << ' ' << data("timeline-" + std::to_string(timed[i]->seed) + ".dat")
               << " using 1:" << column << " with lines lw 1.5 title 'seed " << timed[i]->seed << "'";
        gp << "\n";
    };
    overTime("money.png", "Money in the purse over time", "money", 2);
    overTime("balls.png", "Balls in flight over time (mean of each second)", "balls", 3);

    gp << output("upgrades.png") << "set title 'When each upgrade was bought (every seed)'\n"
       << "set xlabel 'level of the campaign'\nset ylabel 'purchases of that upgrade so far'\n"
       << "set xrange [0.5:" << settings.levels << ".5]\n";
    // Indexed by upgrade line, in the order of UpgradeLineName. The first and third are shifted
    // sideways so that markers of one level do not cover each other: purchases at level 3 are
    // drawn at 2.85, 3 and 3.15.
    static constexpr const char* kStyles[] = {"($1-0.15):2 with points pt 7 ps 0.8",
                                              "1:2 with points pt 5 ps 0.8",
                                              "($1+0.15):2 with points pt 9 ps 0.9"};
    std::string series;
    for (int line = 0; line < 3; ++line) {
        if (!HasPurchases(runs, line)) continue;
        series += std::string(series.empty() ? " " : ", \\\n  ") +
                  data(std::string("purchases-") + UpgradeLineName(line) + ".dat") + " using " +
                  kStyles[line] + " title '" + UpgradeLineName(line) + "'";
    }
    // Tested on the collected text rather than on the runs, so the plot command is never written
    // without a series behind it.
    if (series.empty())
        gp << EmptyPlot("nothing was bought");
    else
        gp << "set yrange [0:*]\nplot" << series << "\n";
    return gp.str();
}

/// Runs gnuplot on the script, its messages into gnuplot.log. False with why it did not work.
bool RunGnuplot(const std::filesystem::path& script, const std::filesystem::path& log, std::string& why) {
    // The file actions run in the child in the order they are added: standard output is opened on
    // the log first, then standard error is made a copy of it. Swapped, standard error would still
    // go to this process's own.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // The argument array needs writable, null-terminated strings, so both are held in local
    // variables that live until the spawn call has returned.
    std::string program = "gnuplot";
    std::string path = script.string();
    char* argv[] = {program.data(), path.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "gnuplot", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself instead of setting errno, so the message is
    // made from the returned value.
    if (spawned != 0) {
        why = "gnuplot could not be started (" + std::string(std::strerror(spawned)) +
              "; scripts/install-deps.sh installs it)";
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait before gnuplot has ended. Waiting again keeps the report
    // from going on while the pictures are still being drawn.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The exit code has a meaning only after a normal exit, so that is tested first; a gnuplot
    // killed by a signal also counts as failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "gnuplot failed (see " + log.string() + ")";
        return false;
    }
    return true;
}

/// The figures the campaign is tuned by, read from the runs.
std::string GoalsTable(const SimulationSettings& settings, const std::vector<SeedRun>& runs,
                       const std::vector<LevelSpread>& spread) {
    std::ostringstream html;
    html << "<h2>Tuning figures</h2>\n<table>\n";
    auto row = [&](const std::string& what, const std::string& figure) {
        html << "<tr><th style=\"text-align:left\">" << what << "</th><td>" << figure << "</td></tr>\n";
    };
    if (!spread.empty()) {
        row("level 1, median seconds", Fixed(spread.front().median));
        // Level numbers start at 1, so 0 in `lowAt` and `highAt` means that no ratio has been
        // seen. Medians of 40, 50 and 45 give ratios of 1.25 at level 2 and 0.90 at level 3; the
        // slowest is level 2 with 50.
        double low = 0.0, high = 0.0, slowest = 0.0;
        int lowAt = 0, highAt = 0, slowestAt = 0;
        for (std::size_t i = 0; i < spread.size(); ++i) {
            if (spread[i].median > slowest) {
                slowest = spread[i].median;
                slowestAt = spread[i].level;
            }
            if (i == 0 || spread[i - 1].median <= 0.0) continue;
            const double ratio = spread[i].median / spread[i - 1].median;
            if (lowAt == 0 || ratio < low) {
                low = ratio;
                lowAt = spread[i].level;
            }
            if (highAt == 0 || ratio > high) {
                high = ratio;
                highAt = spread[i].level;
            }
        }
        if (lowAt)
            row("each level over the one before, lowest / highest",
                Fixed(low, 2) + " (level " + std::to_string(lowAt) + ") / " + Fixed(high, 2) + " (level " +
                    std::to_string(highAt) + ")");
        row("slowest level, median seconds", Fixed(slowest) + " (level " + std::to_string(slowestAt) + ")");
    }
    // Only the cooldown and the shooters have a limit ("MAX LEVEL"); the everlasting balls go on.
    constexpr int kLimitedLines = 2;
    for (int line = 0; line < kLimitedLines; ++line) {
        // Holds one level for each seed that reached the limit, because the recorder marks at most
        // one purchase per line and game. The median leaves the other seeds out, which is why the
        // row also says how many of them it covers.
        std::vector<double> at;
        for (const SeedRun& run : runs)
            for (const PurchaseRecord& p : run.purchases)
                if (p.line == line && p.reachedLimit) at.push_back(p.level);
        const std::string seeds = std::to_string(at.size()) + " of " + std::to_string(runs.size()) + " seeds";
        row(std::string(UpgradeLineName(line)) + " at its limit, median level",
            at.empty() ? "not within " + std::to_string(settings.levels) + " levels"
                       : Fixed(Median(at), 1) + " (" + seeds + ")");
    }
    // The longest stretch without a purchase until both limited lines are at their limits, median
    // over seeds: past that only the ever dearer balls are left, and saving up for them is meant.
    std::vector<double> waits;
    for (const SeedRun& run : runs) {
        // The first wait is measured from the start of the game. Purchases at 10, 25 and 70
        // seconds, the last two reaching the two limits, give waits of 10, 15 and 45, so 45 is
        // kept; one at 200 seconds no longer counts. A seed that bought nothing adds 0.
        double last = 0.0, longest = 0.0;
        int limits = 0;
        for (const PurchaseRecord& p : run.purchases) {
            if (limits < kLimitedLines) longest = std::max(longest, p.time - last);
            last = p.time;
            // Counted after the wait was measured, so the wait for the purchase that reaches the
            // second limit is still included.
            if (p.reachedLimit && p.line < kLimitedLines) ++limits;
        }
        waits.push_back(longest);
    }
    if (!waits.empty())
        row("longest wait between purchases until the cooldown and the shooters are at their limits, "
            "median seconds",
            Fixed(Median(waits)));
    html << "</table>\n";
    return html.str();
}

// Links and pictures use bare file names, so the page works wherever the folder is moved as a
// whole. `plots` must tell whether gnuplot succeeded in this run: when false, the page shows a
// notice in place of pictures.
std::string IndexHtml(const SimulationSettings& settings, const std::vector<SeedRun>& runs,
                      const std::vector<LevelSpread>& spread, bool plots) {
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<title>Ringshot balancing report</title>\n<style>\n"
         << "body{font-family:sans-serif;max-width:1000px;margin:2em auto;color:#222}\n"
         << "img{max-width:100%;border:1px solid #ddd;margin:0.5em 0 1.5em}\n"
         << "table{border-collapse:collapse}td,th{padding:0.2em 0.7em;border-bottom:1px solid #ddd;"
         << "text-align:right}\n</style>\n</head>\n<body>\n<h1>Ringshot balancing report</h1>\n";
    html << "<p>" << settings.seeds << " seeds (from " << settings.firstSeed << "), " << settings.levels
         << " levels, " << Fixed(settings.tapsPerSecond) << " taps a second, strategy "
         << StrategyName(settings.strategy)
         << ". Data: <a href=\"levels.csv\">levels.csv</a>, <a href=\"timeline.csv\">timeline.csv</a>, "
         << "<a href=\"purchases.csv\">purchases.csv</a>.</p>\n";
    if (plots) {
        const char* images[][2] = {{"seconds.png", "Seconds per level"},
                                   {"ratio.png", "Each level over the one before"},
                                   {"money.png", "Money over time"},
                                   {"upgrades.png", "When each upgrade was bought"},
                                   {"balls.png", "Balls in flight"}};
        for (const auto& [file, title] : images)
            html << "<h2>" << title << "</h2>\n<a href=\"" << file << "\"><img src=\"" << file << "\" alt=\""
                 << title << "\"></a>\n";
    } else {
        html << "<p><strong>No plots: gnuplot did not run (scripts/install-deps.sh installs "
                "it).</strong></p>\n";
    }
    html << GoalsTable(settings, runs, spread);
    // Gathered from all recorded levels, including one that was given up, while the seconds come
    // from cleared levels alone. For the template, emplace keeps the first name stored for a
    // level, so the earliest run in the list that got there decides.
    std::map<int, std::vector<double>> earned;
    std::map<int, std::string> templates;
    for (const SeedRun& run : runs)
        for (const LevelRecord& row : run.levels) {
            earned[row.level].push_back(static_cast<double>(row.moneyEarned));
            templates.emplace(row.level, row.templateName);
        }
    html << "<h2>Levels</h2>\n<table>\n<tr><th>level</th><th>template (first seed)</th><th>cleared by</th>"
         << "<th>median s</th><th>min s</th><th>max s</th><th>over previous</th><th>median money "
            "earned</th></tr>\n";
    // The rows follow `spread`, so a level nobody cleared has none. The first row, and one after a
    // median of 0, show a dash instead of a ratio.
    for (std::size_t i = 0; i < spread.size(); ++i) {
        const LevelSpread& s = spread[i];
        html << "<tr><td>" << s.level << "</td><td>" << HtmlText(templates[s.level]) << "</td><td>" << s.seeds
             << "</td><td>" << Fixed(s.median) << "</td><td>" << Fixed(s.min) << "</td><td>" << Fixed(s.max)
             << "</td><td>"
             << (i > 0 && spread[i - 1].median > 0.0 ? Fixed(s.median / spread[i - 1].median, 2)
                                                     : std::string("-"))
             << "</td><td>" << Fixed(Median(earned[s.level]), 0) << "</td></tr>\n";
    }
    html << "</table>\n</body>\n</html>\n";
    return html.str();
}

}  // namespace

// The map puts the levels in ascending order, which the ratios rely on when they compare
// neighbouring entries. A level enters the map with its first cleared time, so the value lists are
// never empty and the minimum and maximum can be dereferenced.
std::vector<LevelSpread> SecondsPerLevel(const std::vector<SeedRun>& runs) {
    std::map<int, std::vector<double>> seconds;
    for (const SeedRun& run : runs)
        for (const LevelRecord& row : run.levels)
            if (row.cleared) seconds[row.level].push_back(row.seconds);
    std::vector<LevelSpread> spread;
    for (const auto& [level, values] : seconds) {
        LevelSpread s;
        s.level = level;
        s.seeds = static_cast<int>(values.size());
        s.median = Median(values);
        s.min = *std::min_element(values.begin(), values.end());
        s.max = *std::max_element(values.begin(), values.end());
        spread.push_back(s);
    }
    return spread;
}

// Of these fields the template name alone is free text, so it is the one that passes through
// CsvField. As in the other tables, header and fields must keep the same order.
std::string LevelsCsv(const std::vector<SeedRun>& runs) {
    std::ostringstream out;
    out << "seed,level,template,cleared,seconds,taps,balls_fired,strikes,money_earned,money_spent,upgrades_"
           "bought,"
           "buffs_picked\n";
    for (const SeedRun& run : runs)
        for (const LevelRecord& r : run.levels)
            out << r.seed << ',' << r.level << ',' << CsvField(r.templateName) << ',' << (r.cleared ? 1 : 0)
                << ',' << Fixed(r.seconds, 2) << ',' << r.taps << ',' << r.ballsFired << ',' << r.strikes
                << ',' << r.moneyEarned << ',' << r.moneySpent << ',' << r.upgradesBought << ','
                << r.buffsPicked << '\n';
    return out.str();
}

// Called before the games, so that an unwritable folder is found before the long simulation, and
// again by WriteSimulationReport, which therefore also works on its own. A folder that already
// exists is no error.
bool PrepareReportFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder / "plots", ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    const std::filesystem::path probe = folder / "levels.csv";
    // Append mode creates the file when it is missing but leaves an earlier report's table intact,
    // so a run that stops before writing its report does not empty it.
    std::ofstream out(probe, std::ios::binary | std::ios::app);
    if (!out) {
        error = "levels.csv could not be opened for writing (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    return true;
}

bool WriteSimulationReport(const std::filesystem::path& folder, const SimulationSettings& settings,
                           const std::vector<SeedRun>& runs, std::string& error, std::string& warning) {
    if (!PrepareReportFolder(folder, error)) return false;
    const std::vector<LevelSpread> spread = SecondsPerLevel(runs);
    const std::filesystem::path plots = folder / "plots";
    // The chain stops at the first failure, so `error` describes that one; files written before it
    // stay in the folder. The script gets an absolute folder, which makes its data and picture
    // paths independent of the directory gnuplot starts in.
    if (!WriteFile(folder / "levels.csv", LevelsCsv(runs), error) ||
        !WriteFile(folder / "timeline.csv", TimelineCsv(runs), error) ||
        !WriteFile(folder / "purchases.csv", PurchasesCsv(runs), error) ||
        !WriteFile(plots / "plots.gp", PlotScript(std::filesystem::absolute(folder), settings, runs, spread),
                   error))
        return false;
    for (const auto& [name, text] : PlotData(runs, spread))
        if (!WriteFile(plots / name, text, error)) return false;
    // A failure here leaves the return value alone: the reason goes into `warning` and the page is
    // still written, without pictures.
    const bool plotted = RunGnuplot(plots / "plots.gp", plots / "gnuplot.log", warning);
    if (!plotted) warning = "the report has no plots: " + warning;
    return WriteFile(folder / "index.html", IndexHtml(settings, runs, spread, plotted), error);
}

}  // namespace ringshot
