#pragma once
// Host paths put together and taken apart: plain strings with "/" between
// the parts, as the host's own calls take them.

#include <string>

namespace host {

std::string join_host_path(const std::string& directory, const std::string& name);
// The directory part of a host path: "/" for an entry of the root, "." for
// a bare name.
std::string host_directory_of(const std::string& path);

}  // namespace host
