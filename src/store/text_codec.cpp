#include "store/text_codec.h"

#include <array>

namespace text {
namespace {

// Characters of the bytes 0x80 to 0x9F. The five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own code so that they survive a round trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of `c`, or -1 when Windows-1252 has none.
int byteOf(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}

char encodeOne(char16_t c) {
  const int b = byteOf(c);
  return b < 0 ? '?' : static_cast<char>(b);
}

}  // namespace

QString fromCp1252(const QByteArray& bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* dst = out.data();
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    *dst++ = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
  }
  return out;
}

QByteArray toCp1252(const QString& text) {
  QByteArray out(text.size(), Qt::Uninitialized);
  char* dst = out.data();
  for (const QChar c : text) *dst++ = encodeOne(c.unicode());
  return out;
}

bool fitsCp1252(const QString& text) {
  for (const QChar c : text)
    if (byteOf(c.unicode()) < 0) return false;
  return true;
}

}  // namespace text
