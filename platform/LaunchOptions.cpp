/*
 * Turns the program's argument words into a LaunchOptions value and builds the usage text. Parse
 * walks the words once from left to right, fills a local value and stops at the first error, so
 * the caller gets either a complete result or one message. The option table feeds Usage only:
 * Parse compares against its own literals, so a new option has to be entered in both places.
 */
#include "platform/LaunchOptions.h"

#include <algorithm>
#include <charconv>

namespace velmora::platform {

namespace {

// Succeeds only when the whole text is one number that fits an int. "12px" stops early at 'p', and
// an empty text or an overflowing number sets the error code. A leading minus is accepted, so
// callers check the range themselves.
std::optional<int> WholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "WxH" with both sides from 1 to the largest side.
bool ReadSize(std::string_view text, int& width, int& height)
{
    // Splits at the first lowercase 'x': "540x960" gives 540 and 960, while "540x960x2" leaves
    // "960x2" for the height, which is no whole number.
    const size_t x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    const auto w = WholeNumber(text.substr(0, x));
    const auto h = WholeNumber(text.substr(x + 1));
    auto fits = [](const std::optional<int>& side) { return side && *side >= 1 && *side <= LaunchOptions::kLargestSide; };
    if (!fits(w) || !fits(h))
        return false;
    // Written only after both sides pass, so a refused text leaves the caller's size as it was.
    width = *w;
    height = *h;
    return true;
}

} // namespace

const std::vector<LaunchOptions::OptionHelp>& LaunchOptions::Options()
{
    static const std::vector<OptionHelp> options {
        { "--headless", "no window and no sound: runs the engine for --frames N frames (120 by default)" },
        { "--frames N", "stop after N frames (1 or more)" },
        { "--screenshot FILE", "write the last frame as PNG" },
        { "--size WxH", "window size, at most 8192 pixels on a side" },
        { "--resources DIR", "the resource folder (default: resources beside the executable)" },
        { "--server-list URL", "the server list to use instead of the built-in one (on this machine, its server also serves the banners)" },
        { "--sprite-names", "write every sprite's name on its placeholder" },
        { "--help", "print this text and exit" },
    };
    return options;
}

std::string LaunchOptions::Usage(std::string_view program)
{
    // The longest option sets where the effects begin. With a longest entry of 17 characters,
    // "--help" (6) is followed by 19 - 6 = 13 spaces.
    size_t column = 0;
    for (const auto& help : Options())
        column = std::max(column, help.option.size());
    std::string text = "usage: " + std::string(program) + " [OPTION]...\n";
    for (const auto& help : Options())
        text += "  " + std::string(help.option) + std::string(column + 2 - help.option.size(), ' ')
            + std::string(help.effect) + "\n";
    return text;
}

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& arguments, std::string& error)
{
    LaunchOptions options;
    error.clear();
    // An error set in any branch ends the loop here, which is why the branches can simply continue
    // after one.
    for (size_t i = 0; i < arguments.size() && error.empty(); ++i) {
        const std::string& word = arguments[i];
        // A following option is not a value: "--resources --headless" lacks its folder.
        const bool hasValue = i + 1 < arguments.size() && !arguments[i + 1].starts_with("--");
        const std::string value = hasValue ? arguments[i + 1] : std::string();
        // Returns false so that takeValue can pass the failure straight on; the other callers use
        // it only for the message.
        auto needs = [&](std::string_view what) {
            error = word + " needs " + std::string(what);
            return false;
        };
        // Consumes the value by moving i onto it, so the loop's own step goes on to the word
        // after. Only "--" marks a following option: in "--frames -5" the -5 is taken as the value
        // and then refused by the range check.
        auto takeValue = [&](std::string_view what) {
            if (!hasValue || value.empty())
                return needs(what);
            ++i;
            return true;
        };

        // Does not end the parsing, so a wrong word after --help is still an error.
        if (word == "--help") {
            options.help = true;
        } else if (word == "--headless") {
            options.headless = true;
        } else if (word == "--sprite-names") {
            options.spriteNames = true;
        } else if (word == "--frames") {
            if (!takeValue("a number of frames"))
                continue;
            const auto frames = WholeNumber(value);
            if (!frames || *frames < 1)
                needs("a whole number of frames, 1 or more, not " + Quoted(value));
            else
                options.frames = *frames;
        } else if (word == "--size") {
            // ReadSize runs only once a value was taken, so the message for a missing value is not
            // replaced by the one for a bad size.
            if (takeValue("WIDTHxHEIGHT in pixels, for example 540x960")
                && !ReadSize(value, options.width, options.height))
                needs("WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kLargestSide) + ", not " + Quoted(value));
        } else if (word == "--screenshot") {
            if (takeValue("a file name for the PNG"))
                options.screenshot = value;
        } else if (word == "--resources") {
            if (takeValue("a folder"))
                options.resources = value;
        } else if (word == "--server-list") {
            if (!takeValue("the URL of a server list"))
                continue;
            // The prefix test is case sensitive, and nothing after the scheme is examined here.
            if (!value.starts_with("https://") && !value.starts_with("http://"))
                needs("an http:// or https:// URL, not " + Quoted(value));
            else
                options.serverList = value;
        } else if (word.starts_with("-")) {
            error = "unknown option " + Quoted(word);
        } else {
            error = "unexpected argument " + Quoted(word);
        }
    }
    if (!error.empty())
        return std::nullopt;
    return options;
}

} // namespace velmora::platform
