#include <iostream>
#include <string>
#include <vector>

#include "project_version.h"
#include "tools/sptconv/sptconv.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments == std::vector<std::string>{"--version"}) {
        std::cout << "sptconv " << project::version << '\n';
        return sptconv::exit_done;
    }
    return sptconv::run_sptconv(arguments, std::cout, std::cerr);
}
