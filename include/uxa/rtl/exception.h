#pragma once

#include "uxa/rtl/result.h"
#include "uxa/rtl/string.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>

namespace uxa {

// The root of the framework's exceptions. `what` is the class name; GetDescription tells what happened.
//
//     throw uxa::SystemException(__FILE__, __LINE__, u"Can't get interface", code);
class Exception : public std::exception
{
public:
    // `file` must be a constant.
    Exception(const char* file, std::int32_t line, std::u16string_view message);
    // A copy owns a clone of the cause.
    Exception(const Exception& other);
    Exception& operator=(const Exception&) = delete;

    const char* what() const noexcept override { return "Exception"; }
    virtual wstring_t GetDescription() const { return m_message; }
    [[noreturn]] virtual void Rethrow() const = 0;
    virtual std::unique_ptr<Exception> Clone() const = 0;

    const char* GetFile() const noexcept { return m_file; }
    std::int32_t GetLine() const noexcept { return m_line; }
    const Exception* GetCause() const noexcept { return m_cause.get(); }
    void SetCause(const Exception& cause) { m_cause = cause.Clone(); }

private:
    const char* m_file;
    std::int32_t m_line;
    wstring_t m_message;
    std::unique_ptr<Exception> m_cause;
};

// Gives `Derived` its Rethrow and Clone. Classes below `Derived` are rethrown and cloned as `Derived`.
template <class Derived, class Base>
class ExceptionBase : public Base
{
public:
    using Base::Base;

    [[noreturn]] void Rethrow() const override { throw Derived(Self()); }
    std::unique_ptr<Exception> Clone() const override { return std::make_unique<Derived>(Self()); }

private:
    const Derived& Self() const noexcept { return static_cast<const Derived&>(*this); }
};

class RuntimeError : public ExceptionBase<RuntimeError, Exception>
{
public:
    using ExceptionBase::ExceptionBase;

    const char* what() const noexcept override { return "RuntimeError"; }
};

class ResultCodeException : public ExceptionBase<ResultCodeException, Exception>
{
public:
    ResultCodeException(const char* file, std::int32_t line, std::u16string_view message, result_t code)
        : ExceptionBase(file, line, message), m_code(code)
    {}

    const char* what() const noexcept override { return "ResultCodeException"; }
    // As in "Can't get interface: 0x8000004c (Not found)".
    wstring_t GetDescription() const override;

    result_t GetResultCode() const noexcept { return m_code; }

private:
    result_t m_code;
};

class InvalidArgumentException : public ResultCodeException
{
public:
    InvalidArgumentException(const char* file, std::int32_t line, std::u16string_view message = {})
        : ResultCodeException(file, line, message, kInvalidArgument)
    {}

    const char* what() const noexcept override { return "InvalidArgumentException"; }
};

// A host service or library refused a call with the given code.
class SystemException : public ResultCodeException
{
public:
    using ResultCodeException::ResultCodeException;

    const char* what() const noexcept override { return "SystemException"; }
};

// For a catch-all handler: the code of the exception in flight. One that is no std::exception flies on.
result_t CurrentExceptionToResult();

// The border of a function that a host calls: what `body` returns, kOk if that is nothing, or the code of the
// exception that it throws.
template <class Body>
[[nodiscard]] result_t ResultOfCall(Body&& body)
{
    try {
        return CallForResult(body);
    } catch (...) {
        return CurrentExceptionToResult();
    }
}

// Appends "file(line) what - description".
void WriteExceptionLine(wstring_t& text, const Exception& exception);

// Appends the lines of the exception and of its causes, with ";" between them.
void WriteExceptionChain(wstring_t& text, const Exception& exception);

wstring_t ExceptionToText(const Exception& exception);

} // namespace uxa
