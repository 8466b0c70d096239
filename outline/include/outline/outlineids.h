#pragma once
// Fixed identities of the Outline control library. The library and every
// program that hosts its control include this one header, so both sides
// hold the same values. They never change once released.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace outline {

// A 128-bit class or interface identifier.
struct Guid
{
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];

    friend constexpr bool operator==(const Guid &a, const Guid &b)
    {
        if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.data4[i] != b.data4[i])
                return false;
        return true;
    }

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
    std::string toString() const
    {
        char text[40];
        std::snprintf(text, sizeof text,
                      "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                      unsigned(data1), unsigned(data2), unsigned(data3),
                      data4[0], data4[1], data4[2], data4[3],
                      data4[4], data4[5], data4[6], data4[7]);
        return text;
    }

    // Parses the form toString() writes; braces optional, case ignored.
    static std::optional<Guid> fromString(const std::string &text)
    {
        std::string s = text;
        if (s.size() == 38 && s.front() == '{' && s.back() == '}')
            s = s.substr(1, 36);
        if (s.size() != 36 || s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-')
            return std::nullopt;
        auto hex = [&](std::size_t pos, std::size_t len, std::uint64_t *out) {
            std::uint64_t v = 0;
            for (std::size_t i = pos; i < pos + len; ++i) {
                const char c = s[i];
                int d;
                if (c >= '0' && c <= '9') d = c - '0';
                else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
                else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
                else return false;
                v = v * 16 + std::uint64_t(d);
            }
            *out = v;
            return true;
        };
        Guid g{};
        std::uint64_t v;
        if (!hex(0, 8, &v)) return std::nullopt;
        g.data1 = std::uint32_t(v);
        if (!hex(9, 4, &v)) return std::nullopt;
        g.data2 = std::uint16_t(v);
        if (!hex(14, 4, &v)) return std::nullopt;
        g.data3 = std::uint16_t(v);
        const std::size_t bytePos[8] = {19, 21, 24, 26, 28, 30, 32, 34};
        for (int i = 0; i < 8; ++i) {
            if (!hex(bytePos[i], 2, &v)) return std::nullopt;
            g.data4[i] = std::uint8_t(v);
        }
        return g;
    }
};

// Type library "Halotext" (a control library).
inline constexpr Guid kTypeLibraryId =
    {0x35D9D28B, 0xF87C, 0x482A, {0x9E, 0x5D, 0x17, 0x60, 0x05, 0x92, 0xF9, 0x0E}};
// Class OutLine (a control).
inline constexpr Guid kOutLineClassId =
    {0x0CCC1BAF, 0x8C8A, 0x4A66, {0x95, 0xF9, 0xB6, 0x0C, 0x30, 0xC7, 0x90, 0x7D}};
// Default interface IOutLine (dual, hidden).
inline constexpr Guid kOutLineInterfaceId =
    {0x9C8BFB65, 0x31D8, 0x40A6, {0x9C, 0x47, 0xAA, 0x6B, 0x15, 0xB8, 0x45, 0x4F}};
// Event interface IOutLineEvents (hidden, the class's default source).
inline constexpr Guid kOutLineEventsId =
    {0xC8D31C91, 0x5F97, 0x49C0, {0xBF, 0xA3, 0x3A, 0x4B, 0x8E, 0x9F, 0xF5, 0x1F}};

// Identities of our hosting layer: the embedding interface every control
// object offers and the class factory interface.
inline constexpr Guid kOutLineObjectId =
    {0xB80582BF, 0xCECF, 0x4E8C, {0x81, 0xA9, 0xEE, 0x35, 0x66, 0xD2, 0x74, 0x91}};
inline constexpr Guid kClassFactoryId =
    {0xB925550E, 0x8180, 0x4D02, {0xAB, 0xC7, 0x84, 0x30, 0x50, 0x22, 0x4B, 0xBD}};
// What a control's text covers on its widget (IOutLineTextArea).
inline constexpr Guid kOutLineTextAreaId =
    {0x5E0A7C3D, 0x2B14, 0x4F6E, {0x8D, 0x91, 0x3C, 0x27, 0xA4, 0x6B, 0x0F, 0xD8}};

inline constexpr const char *kTypeLibraryName = "Halotext";
inline constexpr const char *kTypeLibraryDescription = "Label outline control";
inline constexpr const char *kTypeLibraryVersion = "1.0";
inline constexpr const char *kClassName = "OutLine";
inline constexpr const char *kProgramId = "Halotext.OutLine";
inline constexpr const char *kInterfaceName = "IOutLine";
inline constexpr const char *kEventsName = "IOutLineEvents";
inline constexpr const char *kLibraryFileName = "libOutline.so";

} // namespace outline
