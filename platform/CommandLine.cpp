/*
 * Stores the program's arguments in one shared list that the lookups scan from the start on each
 * call. Set replaces the whole list, and lookups before it find nothing.
 */
#include "platform/CommandLine.h"

#include <charconv>

namespace velmora::platform {

namespace {
std::vector<std::string>& Words()
{
    static std::vector<std::string> words;
    return words;
}
} // namespace

void CommandLine::Set(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is by convention the program name.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    Set(std::move(arguments));
}

void CommandLine::Set(std::vector<std::string> arguments) { Words() = std::move(arguments); }

bool CommandLine::Has(std::string_view flag)
{
    for (const auto& word : Words())
        if (word == flag)
            return true;
    return false;
}

std::optional<std::string> CommandLine::Value(std::string_view flag)
{
    const auto& words = Words();
    // Writing i + 1 < size avoids the unsigned wrap of size - 1 on an empty list. The first match
    // wins, and the next word is returned even if it looks like a flag.
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == flag)
            return words[i + 1];
    return std::nullopt;
}

std::optional<int> CommandLine::IntValue(std::string_view flag)
{
    auto text = Value(flag);
    if (!text)
        return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole word must be a number that fits an int: "10x" stops at the x and gives nothing.
    if (error != std::errc {} || end != text->data() + text->size())
        return std::nullopt;
    return value;
}

const std::vector<std::string>& CommandLine::Arguments() { return Words(); }

} // namespace velmora::platform
