#pragma once
// Numbers as picture files store them: little-endian in BMP, icon and metafile headers,
// big-endian in the PNG images that icons may hold. The reads take the bytes one by one, so
// they need no alignment and give the same on any machine.

#include <cstdint>

inline uint32_t Le16(const uint8_t* at) { return static_cast<uint32_t>(at[0] | at[1] << 8); }

inline uint32_t Le32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

inline int32_t LeInt32(const uint8_t* at) { return static_cast<int32_t>(Le32(at)); }

inline uint32_t Be32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 | static_cast<uint32_t>(at[2]) << 8 |
         static_cast<uint32_t>(at[3]);
}

inline void PutLe16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

inline void PutLe32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
