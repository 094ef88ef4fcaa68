#include "uxa/rtl/exception.h"

#include "uxa/rtl/conversions.h"
#include "uxa/rtl/result_text.h"

#include <new>
#include <sstream>
#include <string>

namespace uxa {

Exception::Exception(const char* file, std::int32_t line, std::u16string_view message)
    : m_file(file), m_line(line), m_message(message)
{}

Exception::Exception(const Exception& other)
    : std::exception(other),
      m_file(other.m_file),
      m_line(other.m_line),
      m_message(other.m_message),
      m_cause(other.m_cause ? other.m_cause->Clone() : nullptr)
{}

wstring_t ResultCodeException::GetDescription() const
{
    std::ostringstream code;
    FormatResultCodeHex(code, m_code);

    wstring_t text = ExceptionBase::GetDescription();
    if (!text.empty())
        text.append(u": ");
    text.append(NarrowToWide(code.str())).append(u" (").append(ResultCodeText(m_code)).append(u")");
    return text;
}

result_t CurrentExceptionToResult()
{
    try {
        throw;
    } catch (const ResultCodeException& exception) {
        return exception.GetResultCode();
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (const std::exception&) {
        return kUnexpected;
    }
}

void WriteExceptionLine(wstring_t& text, const Exception& exception)
{
    const std::string origin =
        std::string(exception.GetFile()) + "(" + std::to_string(exception.GetLine()) + ") ";
    text.append(NarrowToWide(origin + exception.what() + " - ")).append(exception.GetDescription());
}

void WriteExceptionChain(wstring_t& text, const Exception& exception)
{
    WriteExceptionLine(text, exception);
    for (const Exception* cause = exception.GetCause(); cause; cause = cause->GetCause())
        WriteExceptionLine(text.append(u";"), *cause);
}

wstring_t ExceptionToText(const Exception& exception)
{
    wstring_t text;
    WriteExceptionChain(text, exception);
    return text;
}

} // namespace uxa
