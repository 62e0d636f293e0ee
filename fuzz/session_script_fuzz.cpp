// Fuzz target of the session-script parser: any script is either accepted or refused
// with a ScriptSyntaxError, and every dialog action it holds reads back the same when
// spelt out again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "common/user/session_script.h"

namespace {

bool operator==(const cad::DialogAction& a, const cad::DialogAction& b) {
  return a.verb == b.verb && a.form == b.form && a.target == b.target && a.argument == b.argument;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  try {
    cad::checkScriptText(script, "fuzz.session");
  } catch (const cad::ScriptSyntaxError&) {
    return 0;
  }
  std::string_view rest = script;
  for (int line = 1; !rest.empty(); ++line) {
    const std::size_t end = rest.find('\n');
    const std::string_view text = cad::scriptLineBody(rest.substr(0, end), line);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const auto action = cad::parseScriptLine(text);
    if (!action || !std::holds_alternative<cad::DialogAction>(*action)) continue;
    const auto& dialog = std::get<cad::DialogAction>(*action);
    const auto again = cad::parseScriptLine(cad::formatDialogAction(dialog));
    if (!again || !(std::get<cad::DialogAction>(*again) == dialog)) std::abort();
  }
  return 0;
}
