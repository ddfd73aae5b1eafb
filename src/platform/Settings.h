#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// Named texts that configure the game (addresses of pages and endpoints). The app fills them
/// from compiled-in defaults, the settings file and the command line; an absent name reads as
/// empty, which the game treats as "not configured".
class Settings {
  public:
    std::string Get(std::string_view name) const;
    void Set(std::string_view name, std::string value);
    /// Every value of `other` replaces this one's of the same name.
    void MergeFrom(const Settings& other);

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
