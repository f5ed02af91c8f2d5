#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/Options.h"
#include "app/Session.h"
#include "app/SimRunner.h"

namespace {

void AddCommonOptions(CLI::App& cmd, app::Options& o) {
    cmd.add_option("--data-dir", o.dataDir, "Folder for the saved state, analytics and logs");
    cmd.add_option("--content", o.contentDir, "Folder of the game's content")->check(CLI::ExistingDirectory);
    cmd.add_option("--level", o.level, "Open this level (1-25) directly, without the menu")->check(CLI::Range(1, 25));
    cmd.add_option("--vehicle", o.vehicle, "With --level: play this vehicle (1-15)")->check(CLI::Range(1, 15));
    cmd.add_flag("--autopilot", o.autopilot, "A bot steers the vehicle (demo mode)");
}

int RunSim(const app::Options& o) {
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
    if (o.script.empty()) return app::RunScenario(*session, std::cin, "<stdin>");
    std::ifstream in(o.script);
    if (!in) {
        std::fprintf(stderr, "slipstream sim: cannot read script %s\n", o.script.c_str());
        return 2;
    }
    return app::RunScenario(*session, in, o.script);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Slipstream: drive the tunnel, dodge the obstacles, collect the coins."};
    cli.require_subcommand(0, 1);
    app::Options play;
    AddCommonOptions(cli, play);

    app::Options sim;
    CLI::App* simCmd = cli.add_subcommand("sim", "Run the game headless from a script and print its state as JSON");
    AddCommonOptions(*simCmd, sim);
    simCmd->add_option("--seed", sim.seed, "Seed of the random source");
    simCmd->add_option("--script", sim.script, "Commands, one a line (default: standard input)");
    simCmd->add_flag("--render", sim.render, "Draw every frame into a hidden window (for shot)");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (*simCmd) return RunSim(sim);
    std::fprintf(stderr, "slipstream: the window is not part of this build yet; try `slipstream sim --level 1`\n");
    return 1;
}
