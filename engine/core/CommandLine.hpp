#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/RunOptions.hpp"

namespace engine {

// The program's options. The core options fill RunOptions; other parts of the engine add their own
// with AddFlag / AddValue before Parse.
class CommandLine {
  public:
    // Gives an error text when the value does not fit, empty when it was taken.
    using ValueHandler = std::function<std::string(const std::string& value)>;

    explicit CommandLine(std::filesystem::path defaultContentDir);

    void AddFlag(const std::string& name, const std::string& help, std::function<void()> handler);
    void AddValue(const std::string& name, const std::string& valueName, const std::string& help,
                  ValueHandler handler);

    // Reads the arguments. Returns the exit status when the program should stop at once (--help: 0, after
    // writing the usage to out; a bad option: 2, after writing the reason to err), nothing when it should
    // run.
    std::optional<int> Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
    std::optional<int> Parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    std::string Usage(const std::string& program) const;
    const RunOptions& options() const { return options_; }

  private:
    struct Option {
        std::string name;
        std::string valueName;  // empty for a flag
        std::string help;
        std::function<void()> flag;
        ValueHandler value;
    };
    const Option* FindOption(const std::string& name) const;
    void AddCoreOptions();

    RunOptions options_;
    std::vector<Option> table_;
};

}  // namespace engine
