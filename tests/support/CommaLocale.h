#pragma once

#include <clocale>
#include <cstring>
#include <string>

namespace velmora::test {

// Switches the whole process to a locale whose decimal mark is a comma, and back to the
// previous one when the object goes. The setup script generates de_DE.UTF-8, so a machine
// without any such locale is a broken set-up: tests assert Active() rather than skip.
class CommaLocale {
public:
    CommaLocale()
    {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        mPrevious = previous ? previous : "C";
        for (const char* name : { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8" }) {
            if (std::setlocale(LC_ALL, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
                mName = name;
                return;
            }
        }
        std::setlocale(LC_ALL, mPrevious.c_str());
    }
    ~CommaLocale() { std::setlocale(LC_ALL, mPrevious.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // Whether a comma-decimal locale is in force.
    bool Active() const { return !mName.empty(); }
    // The message for a machine that has none.
    static constexpr const char* kMissing
        = "no locale with a decimal comma is installed; scripts/setup.sh generates de_DE.UTF-8";

private:
    std::string mPrevious;
    std::string mName;
};

} // namespace velmora::test
