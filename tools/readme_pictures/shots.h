#pragma once
// The README pictures: each is a program run on the headless backend with a
// key script, photographed when the script runs out.

#include <string>
#include <vector>

namespace readme_pictures {

enum class Program { spredit, shipdemo };

struct Shot {
    std::string file;  // in the output directory
    Program program;
    std::vector<std::string> keys;
    int idle_polls_after = 0;  // polls that find no key before the script ends
};

std::vector<Shot> readme_shots();

}  // namespace readme_pictures
