#ifndef VORN_PAREN_MATCHES_H
#define VORN_PAREN_MATCHES_H

#include <cstdint>
#include <string_view>
#include <vector>

namespace Vorn {

// Where each list of one text ends, found in one pass. Reading a message list by list scans
// every nested list again at each level of nesting; with these ends at hand a list is passed
// over at once. The end is the one the blind count of parentheses gives (nothing but '(' and
// ')' is special): one past the matching ')', or the end of the text where there is none.
class ParenMatches {
public:
  void build(std::string_view text);
  void clear() { m_Text = std::string_view(); }

  // One past the end of the list whose '(' is at `p`, within [p, end): null when `p` is not
  // in the text the ends were found for.
  const char* listEnd(const char* p, const char* end) const {
    if (m_Text.empty() || p < m_Text.data() || p >= m_Text.data() + m_Text.size())
      return nullptr;
    const std::uint32_t uiEnd = m_Ends[static_cast<std::size_t>(p - m_Text.data())];
    const char* const stop = m_Text.data() + uiEnd;
    return uiEnd == Open || stop > end ? end : stop;
  }

private:
  static constexpr std::uint32_t Open = UINT32_MAX; // never closed

  std::string_view m_Text;
  std::vector<std::uint32_t> m_Ends; // by the offset of each '('
  std::vector<std::uint32_t> m_Stack;
};

} // namespace Vorn

#endif
