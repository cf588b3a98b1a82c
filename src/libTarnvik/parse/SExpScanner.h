#ifndef VORN_SEXPSCANNER_H
#define VORN_SEXPSCANNER_H

#include "ParenMatches.h"

#include <cstddef>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Vorn {

// The character scans of the S-expression reader over one text [begin, end), on raw pointers.
// The reader goes over every perception message once per level of nesting, and most of what it
// reads lies inside nested lists whose end is all it needs; so where the processor allows (SSE2)
// lists and atoms are scanned 16 characters at a time in texts of at least 16 characters, the
// last piece through an overlapping load of the text's final 16 characters. Nothing reads
// outside the text. Elsewhere a table of character classes does the work one character at a
// time.
class SExpScanner {
public:
  // `matches`, when given, knows where the lists of the text end.
  SExpScanner(const char* begin, const char* end, const ParenMatches* matches = nullptr)
      : m_End(end), m_Blocks(end - begin >= Block), m_Matches(matches) {}

  static bool isSpace(char c) { return (classOf(c) & Space) != 0; }
  static bool endsAtom(char c) { return (classOf(c) & AtomEnd) != 0; }

  // The first character at or after `p` that is not white space, or the end. Runs of white
  // space between elements are short: one character at a time.
  const char* skipSpace(const char* p) const {
    while (p != m_End && isSpace(*p))
      ++p;
    return p;
  }

  // One past the element starting at `p` (before the end): a nested list or an atom.
  const char* elementEnd(const char* p) const { return *p == '(' ? listEnd(p) : atomEnd(p); }

  // The line feed ending the comment text that starts at `p`, or the end.
  const char* commentEnd(const char* p) const {
    const void* found = std::memchr(p, '\n', static_cast<std::size_t>(m_End - p));
    return found != nullptr ? static_cast<const char*>(found) : m_End;
  }

  // One past the last character of the atom starting at `p`: an atom ends at white space, '(',
  // ')', ';' or the end of the text.
  const char* atomEnd(const char* p) const {
#ifdef __SSE2__
    if (m_Blocks)
      return atomEndInBlocks(p);
#endif
    while (p != m_End && !endsAtom(*p))
      ++p;
    return p;
  }

  // One past the ')' matching the '(' at `p`, or the end when the list is never closed. The
  // parentheses are counted blindly: nothing else inside a list is special.
  const char* listEnd(const char* p) const {
    if (m_Matches != nullptr)
      if (const char* const stop = m_Matches->listEnd(p, m_End))
        return stop;
#ifdef __SSE2__
    if (m_Blocks)
      return listEndInBlocks(p);
#endif
    std::ptrdiff_t depth = 0;
    do {
      depth += (*p == '(') - (*p == ')');
      ++p;
    } while (p != m_End && depth > 0);
    return p;
  }

private:
  enum : unsigned char { Space = 1, AtomEnd = 2 };

  struct ClassTable {
    unsigned char classes[256];
    constexpr ClassTable() : classes{} {
      for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'})
        classes[static_cast<unsigned char>(c)] = Space | AtomEnd;
      for (const char c : {'(', ')', ';'})
        classes[static_cast<unsigned char>(c)] = AtomEnd;
    }
  };

  static unsigned char classOf(char c) {
    static constexpr ClassTable Table{};
    return Table.classes[static_cast<unsigned char>(c)];
  }

  static constexpr std::ptrdiff_t Block = 16;

#ifdef __SSE2__
  static __m128i load(const char* start) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(start));
  }

  // One bit for each byte of the comparison that matched.
  static unsigned mask(__m128i matches) {
    return static_cast<unsigned>(_mm_movemask_epi8(matches));
  }

  // The atom's end within whole blocks from `p`, then within the text's last 16 characters.
  const char* atomEndInBlocks(const char* p) const {
    for (; m_End - p >= Block; p += Block) {
      const unsigned found = atomEnds(load(p));
      if (found != 0)
        return p + __builtin_ctz(found);
    }
    if (p == m_End)
      return p;
    const char* const start = m_End - Block;
    const unsigned found = atomEnds(load(start)) & (0xFFFFu << (p - start));
    return found != 0 ? start + __builtin_ctz(found) : m_End;
  }

  // One bit for each character that ends an atom: white space ('\t'..'\r' and ' '), '(', ')'
  // or ';'. The two parentheses differ in their lowest bit only, so one comparison finds both.
  static unsigned atomEnds(__m128i chars) {
    const __m128i fromTab = _mm_sub_epi8(chars, _mm_set1_epi8('\t'));
    const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(fromTab, _mm_set1_epi8(4)), fromTab);
    const __m128i blanks = _mm_cmpeq_epi8(chars, _mm_set1_epi8(' '));
    const __m128i parentheses =
        _mm_cmpeq_epi8(_mm_or_si128(chars, _mm_set1_epi8(1)), _mm_set1_epi8(')'));
    const __m128i semicolons = _mm_cmpeq_epi8(chars, _mm_set1_epi8(';'));
    const __m128i ends =
        _mm_or_si128(_mm_or_si128(controls, blanks), _mm_or_si128(parentheses, semicolons));
    return mask(ends);
  }

  // Most lists hold no list of their own: their end is the first ')', found with two
  // comparisons a block, as long as no other '(' comes before it. Any other list, and a list
  // reaching into the text's last 16 characters, is counted from its start.
  const char* listEndInBlocks(const char* p) const {
    for (const char* q = p + 1; m_End - q >= Block; q += Block) {
      const __m128i chars = load(q);
      const unsigned opens = mask(_mm_cmpeq_epi8(chars, _mm_set1_epi8('(')));
      const unsigned closes = mask(_mm_cmpeq_epi8(chars, _mm_set1_epi8(')')));
      const unsigned beforeClose = (closes & (0u - closes)) - 1; // all bits below the first ')'
      if (closes != 0 && (opens & beforeClose) == 0)
        return q + __builtin_ctz(closes) + 1;
      if (opens != 0)
        break;
    }
    return countedListEnd(p);
  }

  // The list's end within whole blocks from its '(' at `p`, then within the text's last 16
  // characters for what remains.
  const char* countedListEnd(const char* p) const {
    std::ptrdiff_t depth = 0; // the depth before the block
    for (; m_End - p >= Block; p += Block) {
      const unsigned found = closings(steps(load(p)), depth);
      if (found != 0)
        return p + __builtin_ctz(found) + 1;
    }
    if (p == m_End)
      return p;
    const char* const start = m_End - Block;
    const int skip = static_cast<int>(p - start); // characters of the last block already read
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i unread = _mm_cmpgt_epi8(lanes, _mm_set1_epi8(static_cast<char>(skip - 1)));
    const __m128i tail = _mm_and_si128(steps(load(start)), unread);
    const unsigned found = closings(tail, depth) & (0xFFFFu << skip);
    return found != 0 ? start + __builtin_ctz(found) + 1 : m_End;
  }

  // +1 for each '(' and -1 for each ')' of the 16 characters; 0 for every other character.
  static __m128i steps(__m128i chars) {
    const __m128i opens = _mm_cmpeq_epi8(chars, _mm_set1_epi8('('));
    const __m128i closes = _mm_cmpeq_epi8(chars, _mm_set1_epi8(')'));
    return _mm_sub_epi8(closes, opens); // a match is -1 in its mask
  }

  // One bit for each character of the block after which the depth is back at 0; `depth` moves
  // on to the depth after the block. The running sums within one block stay in -16..16, inside
  // a byte; a depth above 16 cannot come back to 0 within 16 characters.
  static unsigned closings(__m128i steps, std::ptrdiff_t& depth) {
    __m128i sums = _mm_add_epi8(steps, _mm_slli_si128(steps, 1));
    sums = _mm_add_epi8(sums, _mm_slli_si128(sums, 2));
    sums = _mm_add_epi8(sums, _mm_slli_si128(sums, 4));
    sums = _mm_add_epi8(sums, _mm_slli_si128(sums, 8));
    unsigned found = 0;
    if (depth <= Block) {
      const __m128i closing = _mm_cmpeq_epi8(sums, _mm_set1_epi8(static_cast<char>(-depth)));
      found = mask(closing);
    }
    depth += static_cast<signed char>(static_cast<unsigned>(_mm_extract_epi16(sums, 7)) >> 8);
    return found;
  }
#endif

  const char* m_End;
  [[maybe_unused]] bool m_Blocks; // whether the text holds at least one whole block
  const ParenMatches* m_Matches;
};

} // namespace Vorn

#endif
