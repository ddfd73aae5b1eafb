/*
 * Turns text and stored values into short, printable ASCII for log lines.
 */
#include "platform/StoredText.h"

#include <cstdio>

namespace engine {
namespace {

constexpr size_t kShownCharacters = 40;

}  // namespace

std::string ShortText(std::string_view text) {
    std::string shown = "\"";
    // The limit counts input bytes before escaping, so 40 of them can grow to 160 characters. A
    // cut may split a UTF-8 sequence, but its bytes are written as hex escapes anyway.
    for (size_t i = 0; i < text.size() && i < kShownCharacters; ++i) {
        // Where char is signed, a byte such as 0xc3 would be negative and no longer print as two
        // hex digits.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            shown += '\\';
            shown += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    shown += '"';
    if (text.size() > kShownCharacters) {
        shown += "... (" + std::to_string(text.size()) + " characters)";
    }
    return shown;
}

std::string ShortStoredText(const StoredValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return ShortText(*text);
    }
    if (const auto* number = std::get_if<int32_t>(&value)) {
        return "the int " + std::to_string(*number);
    }
    char shown[32];
    std::snprintf(shown, sizeof shown, "the float %.7g",
                  static_cast<double>(std::get<float>(value)));
    return shown;
}

}  // namespace engine
