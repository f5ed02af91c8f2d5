/*
 * Parses the command line and runs one of three things: the game in a window, the headless `sim`,
 * or the `report` page. Window play and `sim` each fill their own Options object, through shared
 * helpers that register the same options on both. Parsing must finish before the player's options
 * file is read, because the file fills in just what the command line left open. Window play goes
 * through the loaded window module, while `sim` loads it for --render alone. Exit status 2 stands
 * for a wrong command line, an unusable script or a first scene that does not open, and 1 for the
 * other start-up failures handled here.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/LogFile.h"
#include "app/Options.h"
#include "app/ScriptReader.h"
#include "app/Session.h"
#include "app/SimRunner.h"
#include "app/WindowModule.h"
#include "app/report/ReportCommand.h"
#include "platform/services/Services.h"
#include "platform/services/clock/DeviceClock.h"
#include "scenes/content/Content.h"

namespace {

// The callback keeps a reference to `o`, so the Options object must live until parsing is done.
void AddWindowSize(CLI::App& cmd, app::Options& o) {
    cmd.add_option_function<std::string>(
        "--size",
        [&o](const std::string& wh) {
            // Digits, an x, digits, and nothing else ("1280x720junk" and " 1280x720" are no
            // sizes).
            int w = 0, h = 0;
            // Receives from %n how many characters sscanf consumed; %n does not add to the
            // returned count, which stays 2 for a full match.
            int used = 0;
            // sscanf itself would accept leading spaces and signs, so the characters are checked
            // first. Eleven is the longest form the pattern can take: five digits, an x and five
            // digits.
            const bool digitsOnly =
                wh.find_first_not_of("0123456789xX") == std::string::npos && wh.size() <= 11;
            // "1280x720" gives 1280, 720 and used 8, equal to its length. "1280x720x" passes the
            // character check but also stops at 8, one short of its length 9, and is refused.
            if (!digitsOnly || std::sscanf(wh.c_str(), "%5d%*1[xX]%5d%n", &w, &h, &used) != 2 ||
                used != static_cast<int>(wh.size()) || w < 320 || h < 240 || w > 7680 || h > 4320) {
                throw CLI::ValidationError(
                    "--size", "expected WIDTHxHEIGHT from 320x240 to 7680x4320, e.g. 1280x720");
            }
            // Reached after every check has passed, so a refused size leaves the defaults in
            // place.
            o.width = w;
            o.height = h;
        },
        "Window size as WIDTHxHEIGHT (default 1280x720)");
}

// Called once for the main command and once for `sim`, each time with that command's own Options;
// an option added here appears in both.
void AddCommonOptions(CLI::App& cmd, app::Options& o) {
    // A check returns an empty string to accept the value and the error text to refuse it.
    cmd.add_option("--data-dir", o.dataDir, "Folder for the saved state, analytics and logs")
        ->check([](const std::string& dir) {
            return dir.empty() ? std::string("--data-dir needs a folder, not an empty name")
                               : std::string();
        });
    cmd.add_option("--content", o.contentDir, "Folder of the game's content")
        ->check(CLI::ExistingDirectory);
    // The pointer is kept so that --vehicle can require --level; giving a vehicle alone is a parse
    // error.
    CLI::Option* level =
        cmd.add_option("--level", o.level, "Open this level (1-25) directly, without the menu")
            ->check(CLI::Range(1, 25));
    cmd.add_option("--vehicle", o.vehicle, "With --level: play this vehicle (1-15)")
        ->check(CLI::Range(1, 15))
        ->needs(level);
    cmd.add_flag("--autopilot", o.autopilot, "A bot steers the vehicle (demo mode)");
    cmd.add_option("--settings", o.settingsFile,
                   "Build settings file (default: settings.json of the content)")
        ->check(CLI::ExistingFile);
    cmd.add_option("--config-url", o.configUrl,
                   "Address of the configuration document (replaces the settings' XMLLink)");
    cmd.add_flag("--offline", o.offline, "Start with the device offline: every download fails");
    cmd.add_flag("--reduced-motion", o.reducedMotion,
                 "No camera shake, speed streaks or flashes, and slower page transitions");
    cmd.add_flag("--ad-test", o.adTest, "Ad test panels: dummy pages and single ad operations");
}

// The player's options file, under what the command line says for this run.
void TakePlayerOptions(const CLI::App& cli, app::Options& play) {
    std::string message;
    play.playerFile = app::PlayerOptions::DefaultFile();
    play.player = app::PlayerOptions::Load(play.playerFile, message);
    if (!message.empty()) std::fprintf(stderr, "slipstream: %s\n", message.c_str());
    const app::PlayerOptions& p = play.player;
    // count() tells whether the option was given in this run, so the saved value is taken when it
    // was not. Comparing with the default would not do: "--size 1280x720" must also win over the
    // file.
    if (!cli.count("--size")) play.width = p.width, play.height = p.height;
    // Either flag settles the mode, so both have to be absent before the file's choice applies.
    if (!cli.count("--fullscreen") && !cli.count("--windowed")) play.fullscreen = p.fullscreen;
    if (!cli.count("--no-vsync")) play.vsync = p.vsync;
    if (!cli.count("--reduced-motion")) play.reducedMotion = p.reducedMotion;
}

// Checks the script, starts the session, opens the first scene and, for --render, the hidden
// window, then hands everything to RunScenario, whose result becomes the exit status.
int RunSim(const app::Options& o) {
    // A script that is a folder, a device such as /dev/zero or a pipe is refused before the
    // game starts.
    std::ifstream script;
    if (!o.script.empty()) {
        std::error_code ec;
        // With the error code argument this does not throw; a path that does not exist yields
        // false and is refused here too.
        if (!std::filesystem::is_regular_file(o.script, ec)) {
            std::fprintf(stderr, "slipstream sim: script %s is not a regular file\n",
                         app::script::Shown(o.script).c_str());
            return 2;
        }
        script.open(o.script, std::ios::binary);
        if (!script) {
            std::fprintf(stderr, "slipstream sim: cannot read script %s\n",
                         app::script::Shown(o.script).c_str());
            return 2;
        }
    }
    std::string error;
    auto session = app::Session::Start(o, error);
    if (!session) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!session->OpenFirstScene(o, error)) {
        std::fprintf(stderr, "slipstream sim: %s\n", error.c_str());
        return 2;
    }
    // Declared after `session`, so it is destroyed before it. It stays null without --render, and
    // RunScenario is then given a null pointer.
    std::unique_ptr<app::HiddenWindow> window;
    if (o.render) {
        // Both steps report through the same `error`: if the module does not load, `window` stays
        // null and the check below prints the loader's reason.
        const app::WindowModule* module = app::WindowModule::Load(error);
        if (module) {
            window = module->openHidden(o.width, o.height, scenes::Content::root(),
                                        &services::Services::pictures(), error);
        }
        if (!window) {
            std::fprintf(stderr, "slipstream sim: --render: %s\n", error.c_str());
            return 1;
        }
    }
    // Without a script, commands come from standard input under the name "<stdin>"; otherwise from
    // the stream opened above.
    if (o.script.empty())
        return app::RunScenario(*session, std::cin, "<stdin>", window.get(), o.width, o.height);
    return app::RunScenario(*session, script, o.script, window.get(), o.width, o.height);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Slipstream: drive the tunnel, dodge the obstacles, collect the coins."};
    // No subcommand means window play; two at once are refused.
    cli.require_subcommand(0, 1);
    cli.set_version_flag("--version", "slipstream " SLIPSTREAM_VERSION);
    app::Options play;
    AddCommonOptions(cli, play);

    AddWindowSize(cli, play);
    cli.add_flag("--fullscreen", play.fullscreen, "Start in full screen (F11 toggles)");
    cli.add_flag_callback(
        "--windowed", [&play] { play.fullscreen = false; }, "Start in a window (the default)");
    cli.add_flag("--mute", play.mute, "No sound");
    // Needs a callback because the flag clears a value instead of setting it.
    cli.add_flag_callback(
        "--no-vsync", [&play] { play.vsync = false; },
        "Pace frames by sleeping instead of waiting for the display");
    cli.add_option("--frame-delay", play.frameDelayMs,
                   "Make every drawn frame this many milliseconds slower (to try a slow machine)")
        ->check(CLI::Range(0, 1000));
    cli.add_option("--run-for", play.runFor,
                   "Quit after this many seconds, printing how many updates and frames ran")
        ->check(CLI::Range(0.0, 86400.0));

    // Separate from `play`, so options given to `sim` do not mix with those of the main command.
    app::Options sim;
    CLI::App* simCmd = cli.add_subcommand(
        "sim", "Run the game headless from a script and print its state as JSON");
    AddCommonOptions(*simCmd, sim);
    simCmd->add_option("--seed", sim.seed, "Seed of the random source");
    simCmd->add_option("--script", sim.script, "Commands, one a line (default: standard input)");
    simCmd->add_flag("--render", sim.render, "Draw every frame into a hidden window (for shot)");
    simCmd
        ->add_option("--clock", sim.clock,
                     "Local date-time the device clock starts at, e.g. 2026-12-25T12:00:00 "
                     "(a zone such as +01:00 may follow)")
        ->check([](const std::string& v) {
            // Checks the form while parsing, so a malformed date ends with status 2 before any
            // session starts.
            return services::ParseIsoDateTime(v) ? std::string()
                                                 : "expected a date-time like 2026-12-25T12:00:00";
        });
    sim.sim = true;
    AddWindowSize(*simCmd, sim);

    // The options below are bound to these strings by reference, so they have to outlive the
    // parse.
    std::string reportDataDir, reportContent, reportOutput;
    CLI::App* reportCmd = cli.add_subcommand(
        "report", "Write the publisher's report of a data folder as one HTML page");
    reportCmd->add_option("--data-dir", reportDataDir, "The data folder to report on");
    reportCmd->add_option("--content", reportContent, "Folder of the game's content")
        ->check(CLI::ExistingDirectory);
    reportCmd->add_option("-o,--output", reportOutput,
                          "Where to write the page (default: report.html in the data folder)");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here with status 0; a wrong command line with 2.
        const int status = cli.exit(e);
        return status == 0 ? 0 : 2;
    }
    // A scene's layout is read when the scene is first built: a fault found then ends the game
    // as one found at start-up does.
    try {
        // A subcommand converts to true when it was given on the command line. Both branches
        // return before the log file is started and the player's options are read, so neither
        // applies to them.
        if (*simCmd) return RunSim(sim);
        if (*reportCmd) return app::report::RunReport(reportDataDir, reportContent, reportOutput);
        app::LogFile::Start();
        // Has to follow the parse, since it asks which options were given, and precede runWindow,
        // which receives the merged result.
        TakePlayerOptions(cli, play);
        std::string error;
        const app::WindowModule* module = app::WindowModule::Load(error);
        if (!module) {
            std::fprintf(stderr, "slipstream: %s\n", error.c_str());
            app::LogFile::Stop();
            return 1;
        }
        const int status = module->runWindow(play);
        app::LogFile::Stop();
        return status;
    } catch (const scenes::ContentError& e) {
        std::fprintf(stderr, "slipstream: broken content: %s\n", e.what());
        return 1;
    }
}
