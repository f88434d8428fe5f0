#pragma once
// The activated remote configuration as GlobalSettings reads it: its keys and each value as text.

#include <string>
#include <string_view>
#include <vector>

class RemoteValues {
public:
    virtual ~RemoteValues() = default;
    virtual std::vector<std::string> GetKeys() const = 0;
    virtual std::string GetValue(std::string_view key) const = 0;
};
