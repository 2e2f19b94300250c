#pragma once
// The name a file brought into the page's store gets: one the programs can
// open and the file name dialog can type. Only the file's base name counts
// (never a directory, so nothing lands outside the store), in capitals,
// with every character the dialog's keys do not type (on-screen keys
// included) replaced by "_", cut to what the name field takes, with ".SPT".

#include <string>
#include <string_view>

namespace web {

struct StoreName {
    std::string name;     // "ROCKET.SPT"; empty when refused
    std::string refusal;  // why no name can be made, in the page's words
};

StoreName store_name(std::string_view file_name);

// Another name for a file kept beside one of the store's: "SHIP.SPT" with
// number 2 is "SHIP_2.SPT", the stem cut so that the name still fits the
// name field.
std::string numbered_store_name(std::string_view name, int number);

}  // namespace web
