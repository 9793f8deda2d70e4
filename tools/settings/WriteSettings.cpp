// Writes the settings key of korvex.exe for a run or a benchmark, from the program's own table:
// every value at its default, then each NAME=VALUE of the command line (a decimal number for a
// number value, any text for the text value). A name the table does not have, or a number that
// is none, ends it with a message before anything is written.

#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "base/IntegerText.h"
#include "ui/main/FormMainSettings.h"
#include "win/system/Registry.h"

namespace {

const TSettingValue* SettingNamed(const std::string& name) {
  for (const TSettingValue& value : kSettingValues)
    if (name == value.Name) return &value;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> changes;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const TSettingValue* value = SettingNamed(name);
    if (equals == std::string::npos || !value) {
      std::fprintf(stderr, "korvex_settings: no setting in NAME=VALUE '%s'\n", argument.c_str());
      return 2;
    }
    const std::string text = argument.substr(equals + 1);
    if (std::holds_alternative<int>(value->Default) && !ParseInteger(text)) {
      std::fprintf(stderr, "korvex_settings: '%s' is not a number for %s\n", text.c_str(), name.c_str());
      return 2;
    }
    changes[name] = text;
  }
  TRegistry registry;
  if (!registry.OpenKey(kSettingsKey, true)) {
    std::fprintf(stderr, "korvex_settings: cannot open %s\n", kSettingsKey);
    return 1;
  }
  for (const TSettingValue& value : kSettingValues) {
    const auto change = changes.find(value.Name);
    if (const int* number = std::get_if<int>(&value.Default))
      registry.WriteInteger(value.Name, change != changes.end() ? *ParseInteger(change->second) : *number);
    else
      registry.WriteString(value.Name, change != changes.end() ? change->second : std::get<const char*>(value.Default));
  }
  return 0;
}
