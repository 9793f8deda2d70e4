#pragma once
// Numbers written into the bytes of a test file the low byte first, as the picture formats keep
// them: byte by byte, so that what a test writes does not hang on the machine it runs on nor
// come from the code it tests. Portable: the native tests use it too. `Bytes` is any container
// or array of byte-sized elements.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace little_endian_detail {
template <typename Bytes>
using Element = std::remove_reference_t<decltype(std::declval<Bytes&>()[0])>;

template <typename Bytes>
void PutAt(Bytes& bytes, size_t at, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<Element<Bytes>>(value >> (8 * i));
}

template <typename Bytes>
void Append(Bytes& bytes, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<Element<Bytes>>(value >> (8 * i)));
}
}  // namespace little_endian_detail

// Writes the value over the bytes from `at` on.
template <typename Bytes>
void Put16At(Bytes& bytes, size_t at, uint32_t value) {
  little_endian_detail::PutAt(bytes, at, value, 2);
}
template <typename Bytes>
void Put32At(Bytes& bytes, size_t at, uint32_t value) {
  little_endian_detail::PutAt(bytes, at, value, 4);
}

// Appends the value to the bytes.
template <typename Bytes>
void Put16(Bytes& bytes, uint32_t value) {
  little_endian_detail::Append(bytes, value, 2);
}
template <typename Bytes>
void Put32(Bytes& bytes, uint32_t value) {
  little_endian_detail::Append(bytes, value, 4);
}
