#pragma once
// Why an input was refused; the message is shown after "sptconv: NAME: ".

#include <stdexcept>
#include <string>

namespace sptconv {

struct ConversionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace sptconv
