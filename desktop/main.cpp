/*
 * Turns the command line into options and hands them to a Host, whose run result becomes the exit
 * status; a bad command line ends with 2, --version and --help with 0.
 */
#include <iostream>
#include <string>
#include <vector>

#include "Host.h"
#include "Options.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    ParsedOptions parsed = parseOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "velmora: " << parsed.error << " (see --help)\n";
        return 2;
    }
    if (parsed.options.version) {
        std::cout << "velmora " << VELMORA_VERSION << "\n";
        return 0;
    }
    if (parsed.options.help) {
        std::cout << usageText();
        return 0;
    }
    Host host(std::move(parsed.options));
    return host.run();
}
