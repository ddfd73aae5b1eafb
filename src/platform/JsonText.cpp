/*
 * Measures bracket depth in one pass without recursion, so deeply nested text cannot exhaust the
 * stack here.
 */
#include "platform/JsonText.h"

namespace engine {

bool NestsTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a maxDepth of 1, "[[1]]" is refused at its second bracket. Whether brackets
            // match is left to the parser.
            if (++depth > maxDepth) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace engine
