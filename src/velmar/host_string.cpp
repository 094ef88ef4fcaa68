#include "velmar/host_string.h"

#include "velmar/import_slot.h"
#include "velmar/trace.h"

#include <algorithm>
#include <string>
#include <utility>

namespace velmar {
namespace {

using Traits = std::char_traits<char16_t>;

// A text as the host's text functions take it.
struct Buffer
{
    template <class C>
    explicit Buffer(std::basic_string_view<C> text)
    {
        if (text.size() > UINT32_MAX / sizeof(C))
            throw HostError("Can't pass text", kOutOfMemory);
        if (!text.empty()) {
            bytes = text.data();
            size = static_cast<std::uint32_t>(text.size() * sizeof(C));
        }
    }

    // A size of 0 makes the host look for a terminator, which an empty view need not have.
    const void* bytes = u"";
    std::uint32_t size = kZeroTerminated;
};

void AssignBuffer(HostWideString& field, Buffer source, CodePage codePage)
{
    auto& assign = HostImportSlot<AssignTextImport>::GetOrThrow();
    ThrowIfFailed(assign(&field, 0, kWholeText, source.bytes, source.size, codePage), "Can't assign text");
}

} // namespace

HostWideString& HostWideString::operator=(const HostWideString& other)
{
    if (this != &other)
        ThrowIfFailed(Store(other.view()), "Can't copy text");
    return *this;
}

HostWideString& HostWideString::operator=(HostWideString&& other) noexcept
{
    HostWideString taken(std::move(other));
    Swap(taken);
    return *this;
}

void HostWideString::Assign(std::u16string_view text)
{
    AssignBuffer(*this, Buffer(text), CodePage::Utf16);
}

void HostWideString::Assign(std::string_view text, CodePage codePage)
{
    AssignBuffer(*this, Buffer(text), codePage);
}

void HostWideString::Assign(cString& object)
{
    constexpr const char* kFailure = "Can't read string object";
    std::uint32_t length = 0;
    ThrowIfFailed(object.GetLength(&length), kFailure);

    HostWideString read;
    ThrowIfFailed(read.Reserve(length), kFailure);
    if (length != 0) {
        Traits::assign(read.m_text, length + 1, u'\0');
        if (const result_t result = object.GetText(read.m_text, length + 1); result != kBufferTooSmall)
            ThrowIfFailed(result, kFailure);
        read.m_text[length] = u'\0';
        read.m_length = static_cast<std::uint32_t>(Traits::length(read.m_text));
    }
    Swap(read);
}

result_t HostWideString::Store(std::u16string_view text) noexcept
{
    if (text.empty()) {
        Clear();
        return kOk;
    }
    // A part of this very text needs no more room, so it stays where it is until it is moved.
    if (const result_t result = Reserve(text.size()); Failed(result))
        return result;
    m_length = static_cast<std::uint32_t>(text.size());
    Traits::move(m_text, text.data(), m_length);
    m_text[m_length] = u'\0';
    return kOk;
}

bool HostWideString::Matches(std::u16string_view other) const
{
    auto& compare = HostImportSlot<CompareTextImport>::GetOrThrow();
    const Buffer buffer(other);
    return Succeeded(compare(this, 0, kWholeText, buffer.bytes, buffer.size, CodePage::Utf16, 0, 0));
}

std::optional<std::uint32_t> HostWideString::FindLastOf(const char16_t* characters) const
{
    using Find = FindTextImport;
    auto& find = HostImportSlot<Find>::GetOrThrow();
    std::uint32_t position = Find::kAbsent;
    ThrowIfFailed(find(this, 0, kWholeText, characters, kZeroTerminated, CodePage::Utf16, Find::kFromEnd,
                       Find::kAnyCharacter, &position),
                  "Can't search text");
    // In a long text kAbsent is a position too, and only the character there tells which is meant.
    if (position < m_length && Traits::find(characters, Traits::length(characters), m_text[position]))
        return position;
    return std::nullopt;
}

void HostWideString::EraseFront(std::uint32_t count) noexcept
{
    if (!m_text)
        return;
    count = std::min(count, m_length);
    m_length -= count;
    Traits::move(m_text, m_text + count, m_length + 1);
}

void HostWideString::Free() noexcept
{
    HostFree(std::exchange(m_text, nullptr));
    m_length = 0;
    m_capacity = 0;
}

result_t HostWideString::Reserve(std::uint64_t length) noexcept
{
    if (length <= m_capacity)
        return kOk;
    const std::uint64_t capacity = m_text ? length + length / 2 : length;
    void* block = m_text;
    if (const result_t result = HostReallocate(block, (capacity + 1) * sizeof(char16_t)); Failed(result))
        return result;
    m_text = static_cast<char16_t*>(block);
    m_capacity = static_cast<std::uint32_t>(capacity);
    return kOk;
}

void HostWideString::Swap(HostWideString& other) noexcept
{
    std::swap(m_text, other.m_text);
    std::swap(m_length, other.m_length);
    std::swap(m_capacity, other.m_capacity);
}

result_t CreateStringObject(const HostWideString& text, HostStringObject& object) noexcept
{
    cRoot* root = Root();
    result_t result = root ? CreateHostObject(*root, object) : kNotInitialized;
    if (Succeeded(result))
        result = object->SetText(text.c_str(), text.size());
    if (Failed(result))
        object.reset();
    return result;
}

result_t ExpandPath(iObj& task, HostWideString& path) noexcept
{
    HostStringObject object;
    result_t result = CreateStringObject(path, object);
    if (Succeeded(result))
        result = task.sysSendMsg(kEnvironmentClass, kExpandString, object.get(), nullptr, 0);
    if (Succeeded(result))
        result = ResultOf([&] { path.Assign(*object); });
    if (Failed(result))
        HostTrace<"Can't expand string: %S, error: %terr">(&task, uxa::kTraceError, path, result);
    return result;
}

} // namespace velmar
