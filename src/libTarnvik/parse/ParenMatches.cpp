#include "ParenMatches.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Vorn {

namespace {

// Matches the parenthesis at offset `at`: an opening one goes on the stack, a closing one
// ends the list on top of it (a ')' with nothing open is no list's end).
inline void matchOne(char c, std::uint32_t at, std::uint32_t* ends, std::uint32_t* stack,
                     std::size_t& depth) {
  if (c == '(')
    stack[depth++] = at;
  else if (depth > 0)
    ends[stack[--depth]] = at + 1;
}

} // namespace

void ParenMatches::build(std::string_view text) {
  if (text.size() >= Open) { // beyond what the offsets hold: lists are then counted
    clear();
    return;
  }
  m_Text = text;
  // Only the entries of a '(' are ever read, and each of those is written below: the lists
  // only grow, and nothing is cleared from message to message.
  if (m_Ends.size() < text.size())
    m_Ends.resize(text.size());
  if (m_Stack.size() < text.size())
    m_Stack.resize(text.size());
  std::uint32_t* const ends = m_Ends.data();
  std::uint32_t* const stack = m_Stack.data();
  std::size_t depth = 0;
  const char* const begin = text.data();
  std::size_t i = 0;
#ifdef __SSE2__
  // Sixteen characters at a time: parentheses come every few characters in a message, and
  // the rest need no look of their own.
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + i));
    const __m128i opens = _mm_cmpeq_epi8(chars, _mm_set1_epi8('('));
    const __m128i closes = _mm_cmpeq_epi8(chars, _mm_set1_epi8(')'));
    for (unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(opens, closes)));
         found != 0; found &= found - 1) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctz(found));
      matchOne(begin[i + bit], static_cast<std::uint32_t>(i + bit), ends, stack, depth);
    }
  }
#endif
  for (; i < text.size(); ++i)
    if (begin[i] == '(' || begin[i] == ')')
      matchOne(begin[i], static_cast<std::uint32_t>(i), ends, stack, depth);
  while (depth > 0)
    ends[stack[--depth]] = Open;
}

} // namespace Vorn
