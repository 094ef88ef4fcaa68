#pragma once

#include "velmar/host_objects.h"
#include "velmar/imports.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmar {

// The text field of every record: zero-terminated UTF-16 on the host heap, of any length. The order of its
// members is part of the contract. What the host fails throws HostError and leaves the text as it was.
//
// One thread at a time.
class HostWideString
{
public:
    HostWideString() noexcept = default;
    explicit HostWideString(std::u16string_view text) { Assign(text); }
    HostWideString(std::string_view text, CodePage codePage) { Assign(text, codePage); }
    HostWideString(const HostWideString& other) { *this = other; }
    HostWideString(HostWideString&& other) noexcept { Swap(other); }
    ~HostWideString() { Free(); }

    HostWideString& operator=(const HostWideString& other);
    HostWideString& operator=(HostWideString&& other) noexcept;

    void Assign(std::u16string_view text);
    void Assign(std::string_view text, CodePage codePage);
    // Takes the object's text as far as its first zero.
    void Assign(cString& object);

    // Copies without the host's text functions, which are themselves built on this.
    [[nodiscard]] result_t Store(std::u16string_view text) noexcept;

    // By the host's comparison.
    bool Matches(std::u16string_view other) const;
    // The position of the last character that is one of `characters`.
    std::optional<std::uint32_t> FindLastOf(const char16_t* characters) const;

    // A count beyond the length erases all.
    void EraseFront(std::uint32_t count) noexcept;
    // Clear keeps the storage; Free gives it back.
    void Clear() noexcept { EraseFront(m_length); }
    void Free() noexcept;

    // Never null.
    const char16_t* c_str() const noexcept { return m_text ? m_text : u""; }
    std::u16string_view view() const noexcept { return {c_str(), m_length}; }
    std::uint32_t size() const noexcept { return m_length; }
    std::uint32_t capacity() const noexcept { return m_capacity; }
    bool empty() const noexcept { return m_length == 0; }

private:
    result_t Reserve(std::uint64_t length) noexcept;
    void Swap(HostWideString& other) noexcept;

    char16_t* m_text = nullptr;
    std::uint32_t m_length = 0;
    std::uint32_t m_capacity = 0;
};

// A text as the host calls want it that take a string object.
using HostStringObject = HostObject<cString>;

// `object` is null after a failure.
[[nodiscard]] result_t CreateStringObject(const HostWideString& text, HostStringObject& object) noexcept;

// Has the host expand names such as "%Temp%". A failure is traced, and leaves the path as it was.
[[nodiscard]] result_t ExpandPath(iObj& task, HostWideString& path) noexcept;

} // namespace velmar
