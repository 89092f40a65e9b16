/*
 * Parses a command line against options registered beforehand, writing values straight into the
 * caller's variables. Registration fills a table of entries, each with either a flag pointer or a
 * reader; read walks the arguments and answer turns its outcome into an exit status, or nullopt
 * when the program should carry on. The registered variables are held by address, so they must
 * still exist when read runs.
 */
#include "engine/CommandLine.h"

#include <charconv>
#include <iostream>
#include <utility>

namespace engine {

namespace {

std::string wholeNumberFrom(uint64_t least, uint64_t most) {
    return "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
}

}  // namespace

// Accepts digits only, within both bounds. from_chars takes no sign or leading space for an
// unsigned type and reports overflow, and for "10x" it stops at the x, so ptr differs from end.
std::optional<uint64_t> readWholeNumber(std::string_view text, uint64_t least, uint64_t most) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

CommandLine::CommandLine(std::string program, std::string usage, std::string version)
    : program_(std::move(program)), usage_(std::move(usage)), version_(std::move(version)) {}

void CommandLine::flag(const std::string& name, bool& set) {
    entries_.push_back({name, &set, nullptr, ""});
}

// The reader stores the value and returns false to refuse it; goodValue then describes in the
// error what would have been accepted.
void CommandLine::option(const std::string& name, Reader read, std::string goodValue) {
    entries_.push_back({name, nullptr, std::move(read), std::move(goodValue)});
}

void CommandLine::text(const std::string& name, std::string& into) {
    option(name, [&into](const std::string& value) {
        into = value;
        return true;
    });
}

void CommandLine::number(const std::string& name, uint64_t& into, uint64_t least, uint64_t most) {
    option(
        name,
        [&into, least, most](const std::string& value) {
            const std::optional<uint64_t> read = readWholeNumber(value, least, most);
            // A refused value leaves the variable, and so its default, as it was.
            into = read.value_or(into);
            return read.has_value();
        },
        wholeNumberFrom(least, most));
}

// Both bounds must be 0 or more, because they are compared as unsigned numbers. The cast back to
// int fits, as the value is at most `most`.
void CommandLine::number(const std::string& name, int& into, int least, int most) {
    option(
        name,
        [&into, least, most](const std::string& value) {
            const std::optional<uint64_t> read =
                readWholeNumber(value, static_cast<uint64_t>(least), static_cast<uint64_t>(most));
            into = read ? static_cast<int>(*read) : into;
            return read.has_value();
        },
        wholeNumberFrom(static_cast<uint64_t>(least), static_cast<uint64_t>(most)));
}

void CommandLine::operands(std::vector<std::string>& into) {
    operands_ = &into;
}

// The first entry registered under a name wins; a later duplicate is not reached.
const CommandLine::Entry* CommandLine::find(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

// Stops at the first error, but what earlier arguments set stays set. A repeated option runs its
// reader again, so for text and numbers the last good value remains.
CommandLine::Outcome CommandLine::read(const std::vector<std::string>& arguments) const {
    Outcome outcome;
    bool onlyOperands = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is an operand, as is everything after "--".
        const bool looksLikeOption = !onlyOperands && argument.size() > 1 && argument[0] == '-';
        if (!looksLikeOption) {
            // Without a list for operands, a stray word is reported just like a misspelt option.
            if (operands_ == nullptr) {
                outcome.error = "unknown option '" + argument + "'";
                return outcome;
            }
            operands_->push_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyOperands = true;
            continue;
        }
        if (argument == "-h" || argument == "--help") {
            // Reading goes on, so an error later in the line is still found and takes precedence
            // in answer.
            outcome.help = true;
            continue;
        }
        if (argument == "--version") {
            outcome.version = true;
            continue;
        }
        // Only the first '=' splits: "--out=a=b" gives the name "--out" and the value "a=b".
        // Without one, npos makes substr take the whole argument.
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const Entry* entry = find(name);
        if (entry == nullptr) {
            outcome.error = "unknown option '" + name + "'";
            return outcome;
        }
        if (entry->flag != nullptr) {
            if (equals != std::string::npos) {
                outcome.error = name + " takes no value";
                return outcome;
            }
            *entry->flag = true;
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, so in "--frames -1" the "-1"
            // reaches the reader and is not looked up as an option.
            value = arguments[++i];
        } else {
            outcome.error = name + " needs a value";
            return outcome;
        }
        if (!entry->read(value)) {
            outcome.error = "bad value '" + value + "' for " + name;
            if (!entry->goodValue.empty()) {
                outcome.error += " (" + entry->goodValue + ")";
            }
            return outcome;
        }
    }
    return outcome;
}

std::optional<int> CommandLine::run(int argc, char** argv) const {
    // argv may be empty when argc is 0; then there is no program name to skip.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return answer(read(arguments));
}

// Errors come before help and version: "--help --bogus" is refused with 2 if --bogus is not
// registered.
std::optional<int> CommandLine::answer(const Outcome& outcome) const {
    if (!outcome.error.empty()) {
        return refuse(outcome.error);
    }
    if (outcome.help) {
        std::cout << usage_;
        return 0;
    }
    if (outcome.version) {
        std::cout << program_ << " " << version_ << "\n";
        return 0;
    }
    return std::nullopt;
}

int CommandLine::refuse(const std::string& error) const {
    std::cerr << program_ << ": " << error << " (see --help)\n";
    return 2;
}

}  // namespace engine
