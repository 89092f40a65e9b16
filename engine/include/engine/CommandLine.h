#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One program's command line, the same way in every program of the project: `-h`/`--help`,
// `--version`, `--name value` or `--name=value`, operands where the program takes them, and
// `--` before operands that start with a dash. Anything else is refused with one line.
class CommandLine {
public:
    // Checks and keeps an option's value; false refuses it.
    using Reader = std::function<bool(const std::string& value)>;

    // `program` names the program in its messages; `usage` is what --help prints.
    CommandLine(std::string program, std::string usage, std::string version);

    void flag(const std::string& name, bool& set);
    // `goodValue` says what a good value is in the refusal of a bad one ("" says nothing).
    void option(const std::string& name, Reader read, std::string goodValue = "");
    void text(const std::string& name, std::string& into);
    // A whole number from `least` (0 or more) to `most`; anything else ("abc", "3x", "-1") is
    // refused.
    void number(const std::string& name, int& into, int least, int most);
    void number(const std::string& name, uint64_t& into, uint64_t least, uint64_t most);
    // Without this, an operand is refused as an unknown option is.
    void operands(std::vector<std::string>& into);

    struct Outcome {
        bool help = false;
        bool version = false;
        std::string error;  // "" when the command line is good
    };
    // Reads every argument (argv without the program's name); stops at the first fault.
    [[nodiscard]] Outcome read(const std::vector<std::string>& arguments) const;
    // Answers for the program: prints usage or version on stdout (exit 0) or the fault in one
    // line on stderr (exit 2). nullopt when the program goes on.
    [[nodiscard]] std::optional<int> answer(const Outcome& outcome) const;
    // read() and answer() over argv.
    [[nodiscard]] std::optional<int> run(int argc, char** argv) const;
    // The line a fault found after reading is refused with, as read() refuses.
    [[nodiscard]] int refuse(const std::string& error) const;

private:
    struct Entry {
        std::string name;
        bool* flag = nullptr;
        Reader read;
        std::string goodValue;
    };
    [[nodiscard]] const Entry* find(std::string_view name) const;

    std::string program_;
    std::string usage_;
    std::string version_;
    std::vector<Entry> entries_;
    std::vector<std::string>* operands_ = nullptr;
};

// "123" within [least, most]; nullopt for anything else, a sign or blank included.
std::optional<uint64_t> readWholeNumber(std::string_view text, uint64_t least, uint64_t most);

}  // namespace engine
