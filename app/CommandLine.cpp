/*
 * Turns the arguments into an Options value in one pass from left to right, and checks some of the
 * paths among them against the disk in a separate step. ParseCommandLine stops at the first bad
 * argument, puts one line in error and returns nothing, so a caller gets either a complete Options
 * or none. A small helper takes most option values and moves the index on, and numbers go through
 * ParseNumber. CheckOptionPaths works on the finished Options and creates nothing on disk.
 */
#include "CommandLine.h"

#include "TerminalText.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace ringshot {
namespace {

// from_chars stops at the first character that does not fit, so ptr must have reached the end:
// "12abc" stops after 12 and is refused. Empty text, a leading space or plus sign, and a number
// too large for T fail too. "12abc" has already written 12 to out by then, so use out only when
// the result is true.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// The defaults are typed out here, not read from Options: 30 levels, 8 seeds, 4 taps a second,
// cheapest and simulation-report must be changed in both places. The raw string prints its line
// breaks and indentation exactly as they stand.
std::string UsageText() {
    return R"(Usage: ringshot [options]

Ringshot: a touch-screen brick shooter. Tap (or click) the field to fire.

Options:
  --help                 show this text and exit
  --headless             no window and no audio; fixed 1/60 s frames, as fast as the machine runs
  --autoplay             play by itself: tap the field 8 times a second, buy the cheapest
                         affordable upgrade, pick buffs in turn, go on after a won level;
                         in a runner level, steer clear of obstacles and towards coins
  --frames N             quit normally (quit steps run, data saved) after N frames
  --data-dir DIR         keep saved data in DIR (default $XDG_DATA_HOME/ringshot,
                         or ~/.local/share/ringshot)
  --seed N               seed the random source (runs with the same seed and input repeat)
  --remote-config FILE   read remote configuration (a JSON object of strings) from FILE
                         (default: remote_config.json in the data folder, when present)
  --log FILE             also write the application log to FILE
  --scene NAME           start in scene NAME instead of the splash scene (Game, RunnerDemo,
                         ThirdPersonDemo, StateMachineDemo)
  --script FILE          scripted input, one event a line (frames count from 1):
                           FRAME tap X Y       touch down at FRAME, up the next frame
                           FRAME hold X Y N    touch down for N frames
                           FRAME press NAME    click the UI button whose object is named NAME
                           FRAME key KEY       press a key (a letter, digit, Space, Return, Escape, ...)
                           FRAME drag X Y X2 Y2 N  swipe from X Y to X2 Y2 over N frames
                           FRAME quit          quit normally
                           FRAME resize W H    resize the window (the screen, headless) to W by H
                           FRAME focus-lost    the window loses the focus (focus-gained: gets it back)
                           FRAME pause         the application goes to the background (resume: back)
                         X and Y run 0..1 from the top-left of the screen; '#' starts a comment
  --dump-state FILE      at exit, write the game state as JSON to FILE
  --screenshot FILE      save a PNG of the last rendered frame at exit (window mode)
  --window-size WxH      open the window W by H screen points (default 540x960)
  --clock-offset SECONDS shift the wall clock (offline time, save stamps) by SECONDS, as if that
                         much time had passed since the real now (negative: the clock set back)
  --set-editor-pin       read the tuning editor's PIN (4 to 12 digits) from standard input,
                         store its digest in editor_settings.json in the data folder and exit
  --simulate             balancing: play the campaign headless with a simulated player, several
                         seeds at once (one game per core), and write a report with plots
  --levels N             levels of the campaign to simulate (default 30)
  --seeds K              seeds to simulate, from --seed on (default 8, from 1)
  --taps-per-second R    the simulated player's taps a second (default 4; autoplay's 8 is fast)
  --strategy NAME        what it buys: cheapest (the cheapest affordable upgrade), or always
                         cooldown, shooters or balls when affordable (default cheapest)
  --report DIR           the report's folder: levels.csv, timeline.csv, purchases.csv,
                         index.html and its plots (default simulation-report)
)";
}

// A repeated option overwrites its earlier value. error is written only on failure, so test the
// returned optional and not the text.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and steps i past it, so the loop does not read the value as an
        // option. One that starts with two dashes counts as missing: "--log --headless" reports
        // that --log needs a file. A single dash is let through, as in "--seed -5", and left to
        // the option's own check.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = arg + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad argument after --help is still an error.
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--set-editor-pin") {
            options.setEditorPin = true;
        } else if (arg == "--frames") {
            auto v = value("a number of frames");
            if (!v) return std::nullopt;
            // Zero is refused because Options uses 0 frames for a run without a limit.
            if (!ParseNumber(*v, options.frames) || options.frames <= 0) {
                error = "--frames needs a positive number of frames, not \"" + TerminalText(*v) + "\"";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            auto v = value("a number");
            if (!v) return std::nullopt;
            // Parsed as unsigned, so from_chars refuses a minus sign and "-1" cannot wrap round to
            // a huge seed.
            unsigned long long seed = 0;
            if (!ParseNumber(*v, seed)) {
                error = "--seed needs a non-negative whole number, not \"" + TerminalText(*v) + "\"";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--window-size") {
            auto v = value("a size such as 540x960");
            if (!v) return std::nullopt;
            int width = 0, height = 0;
            const std::size_t x = v->find('x');
            // "540x960" splits at index 3 into 540 and 960. Each side must be a number throughout,
            // so "540x", "x960" and "540x960x2" all fail. For "540x" the second substr starts at
            // the end of the text, which gives an empty string and does not throw.
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), width) ||
                !ParseNumber(v->substr(x + 1), height) || width < 64 || height < 64 || width > 8192 ||
                height > 8192) {
                error = "--window-size needs WIDTHxHEIGHT, each 64 to 8192, not \"" + *v + "\"";
                return std::nullopt;
            }
            options.windowSize = std::make_pair(width, height);
        } else if (arg == "--clock-offset") {
            if (i + 1 >= args.size()) {
                error = "--clock-offset needs a number of seconds";
                return std::nullopt;
            }
            const std::string& v = args[++i];
            if (!ParseNumber(v, options.clockOffsetSeconds)) {
                error = "--clock-offset needs a whole number of seconds, not \"" + TerminalText(v) + "\"";
                return std::nullopt;
            }
            // The clock counts nanoseconds in 64 bits: a century either way keeps now plus the
            // offset within its range, where a larger one would overflow on the first reading.
            constexpr long long kCentury = 3155760000;  // 100 years of 365.25 days
            // The limit itself is allowed. It comes to about 3.16e18 ns, against some 9.22e18 in a
            // signed 64-bit count.
            if (options.clockOffsetSeconds > kCentury || options.clockOffsetSeconds < -kCentury) {
                error = "--clock-offset needs at most " + std::to_string(kCentury) +
                        " seconds (a hundred years) either way, not \"" + TerminalText(v) + "\"";
                return std::nullopt;
            }
        } else if (arg == "--simulate") {
            options.simulate = true;
        } else if (arg == "--levels" || arg == "--seeds") {
            auto v = value("a number");
            if (!v) return std::nullopt;
            int count = 0;
            // Both options share this check; count is a local, so a refused value never reaches
            // Options.
            if (!ParseNumber(*v, count) || count <= 0 || count > 10000) {
                error = arg + " needs a whole number from 1 to 10000, not \"" + TerminalText(*v) + "\"";
                return std::nullopt;
            }
            (arg == "--levels" ? options.simulateLevels : options.simulateSeeds) = count;
            options.simulateOptionGiven = true;
        } else if (arg == "--taps-per-second") {
            auto v = value("a number");
            if (!v) return std::nullopt;
            // from_chars also reads "nan" and "inf". The test !(rate > 0) turns nan away, where
            // rate <= 0 would let it pass, since comparing with nan gives false; inf fails the
            // upper limit.
            float rate = 0.0f;
            // At most one tap a frame.
            if (!ParseNumber(*v, rate) || !(rate > 0.0f) || rate > 60.0f) {
                error = "--taps-per-second needs a number above 0 and at most 60, not \"" + TerminalText(*v) +
                        "\"";
                return std::nullopt;
            }
            options.simulateTapsPerSecond = rate;
            options.simulateOptionGiven = true;
        } else if (arg == "--strategy") {
            auto v = value("cheapest, cooldown, shooters or balls");
            if (!v) return std::nullopt;
            // Matched exactly, so "Balls" is refused. A new strategy has to be added here, to the
            // two messages and to UsageText.
            if (*v != "cheapest" && *v != "cooldown" && *v != "shooters" && *v != "balls") {
                error = "--strategy needs cheapest, cooldown, shooters or balls, not \"" + TerminalText(*v) +
                        "\"";
                return std::nullopt;
            }
            options.simulateStrategy = *v;
            options.simulateOptionGiven = true;
        } else if (arg == "--report") {
            auto v = value("a folder");
            if (!v) return std::nullopt;
            // value() lets an empty argument through, so it is caught here.
            if (v->empty()) {
                error = "--report needs a folder, not an empty name";
                return std::nullopt;
            }
            options.simulateReport = *v;
            options.simulateOptionGiven = true;
        } else {
            // The remaining options each store a text, so the name only picks the field and the
            // checks below serve them all. target stays null for an unknown option and also for a
            // bare word, since there are no positional arguments.
            std::optional<std::string>* target = nullptr;
            if (arg == "--data-dir")
                target = &options.dataDir;
            else if (arg == "--remote-config")
                target = &options.remoteConfig;
            else if (arg == "--log")
                target = &options.logFile;
            else if (arg == "--scene")
                target = &options.scene;
            else if (arg == "--script")
                target = &options.script;
            else if (arg == "--dump-state")
                target = &options.dumpState;
            else if (arg == "--screenshot")
                target = &options.screenshot;
            if (!target) {
                error = "unknown option \"" + TerminalText(arg) + "\" (see --help)";
                return std::nullopt;
            }
            const char* what = arg == "--scene"      ? "a scene name"
                               : arg == "--data-dir" ? "a folder"
                                                     : "a file";
            auto v = value(what);
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = arg + " needs " + what + ", not an empty name";
                return std::nullopt;
            }
            *target = *v;
        }
    }
    // Checked after the loop, so "--levels 5 --simulate" works as well as the other order. The
    // flag records that an option was given, which the values cannot show: "--levels 30" equals
    // the default and is still refused without --simulate.
    if (options.simulateOptionGiven && !options.simulate) {
        error = "--levels, --seeds, --taps-per-second, --strategy and --report go with --simulate";
        return std::nullopt;
    }
    return options;
}

// Reports the first check that fails. The error_code overloads keep these filesystem calls from
// throwing; the codes are not looked at, only the true or false results.
bool CheckOptionPaths(const Options& options, std::string& error) {
    std::error_code ignored;
    if (options.dataDir) {
        const std::filesystem::path folder(*options.dataDir);
        // A folder that does not exist yet passes; only an existing path of another kind is
        // refused.
        if (std::filesystem::exists(folder, ignored) && !std::filesystem::is_directory(folder, ignored)) {
            error = "--data-dir " + TerminalText(*options.dataDir) + " is not a folder";
            return false;
        }
    }
    if (options.script && std::filesystem::is_directory(*options.script, ignored)) {
        error = "--script " + TerminalText(*options.script) + " is a folder, not a script file";
        return false;
    }
    if (options.logFile) {
        // The log library would create the missing folders, outside anything we own.
        const std::filesystem::path parent = std::filesystem::path(*options.logFile).parent_path();
        // A bare name such as "run.log" has an empty parent, meaning the working folder, and
        // passes; "logs/run.log" needs logs to exist.
        if (!parent.empty() && !std::filesystem::is_directory(parent, ignored)) {
            error = "cannot write the log file " + TerminalText(*options.logFile) + ": the folder " +
                    TerminalText(parent.string()) + " does not exist";
            return false;
        }
    }
    return true;
}

}  // namespace ringshot
