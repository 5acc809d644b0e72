#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace velmora::tests {

// Sets (or, with nullptr, removes) an environment variable and puts the old value back when
// the object goes.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : mName(name)
    {
        if (const char* old = std::getenv(name))
            mOld = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(mOld ? mOld->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const char* value)
    {
        if (value)
            ::setenv(mName.c_str(), value, 1);
        else
            ::unsetenv(mName.c_str());
    }

    std::string mName;
    std::optional<std::string> mOld;
};

} // namespace velmora::tests
