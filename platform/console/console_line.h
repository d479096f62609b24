#pragma once
// SplitConsoleLine: the words of a line typed into the developer console.
//
// Words are separated by spaces or tabs. A word in double quotes keeps its spaces ("Level 2");
// inside quotes, \" is a quote and \\ a backslash. The first word names the command.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The words of `line`, unquoted. Throws ConsoleArgumentError for a quote left open.
std::vector<std::string> SplitConsoleLine(std::string_view line);

}  // namespace Engine
