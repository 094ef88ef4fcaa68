#include "ap/cfg/cfg_file_system.h"

#include "ap/error.h"

#include <boost/algorithm/string/replace.hpp>
#include <boost/spirit/include/classic_core.hpp>
#include <boost/variant/get.hpp>
#include <boost/variant/variant.hpp>

#include <array>
#include <map>
#include <sstream>

namespace ap {
namespace {

constexpr char kFileName[] = "cfg.txt";
constexpr std::size_t kReadSize = 10000;

using Values = std::map<std::string, boost::variant<double, std::string>, std::less<>>;

std::string readWholeFile(FileSystemI& files, const std::string& name)
{
    std::string text;
    if (const auto file = files.open(name)) {
        std::array<char, kReadSize> piece;
        for (std::int64_t count; (count = file->file_read(piece.data(), piece.size())) > 0;)
            text.append(piece.data(), static_cast<std::size_t>(count));
    }
    return text;
}

// Spirit's own real parser does not round correctly, and a value must equal the default that is written the
// same way. The stream gives the largest double for a number that is too large.
double ToDouble(const char* first, const char* last)
{
    std::istringstream digits(std::string(first, last));
    digits.imbue(std::locale::classic());
    // Or a lack of memory would read as 0.
    digits.exceptions(std::ios::badbit);
    double value = 0;
    digits >> value;
    return value;
}

// The grammar's actions. They are never undone, so a statement that lacks its ';' has still stored its value.
class Setter
{
public:
    explicit Setter(Values& values) : m_values(values) {}

    void setName(const char* first, const char* last) { m_name.assign(first, last); }
    void setDouble(double value) { m_values[m_name] = value; }
    void setString(const char* first, const char* last)
    {
        m_values[m_name] = boost::algorithm::replace_all_copy(std::string(first, last), "\\\"", "\"");
    }

private:
    Values& m_values;
    std::string m_name;
};

// Takes statements up to the first NUL or the first text that is none.
Values ParseStatements(const char* text)
{
    using namespace boost::spirit::classic;

    Values values;
    Setter setter(values);
    const auto setName = [&](const char* first, const char* last) { setter.setName(first, last); };
    const auto setDouble = [&](const char* first, const char* last) {
        setter.setDouble(ToDouble(first, last));
    };
    const auto setString = [&](const char* first, const char* last) { setter.setString(first, last); };

    // Ranges, as space_p and its kin follow the process's locale.
    const auto spaces = *(ch_p(' ') | range_p('\t', '\r'));
    const auto digit = range_p('0', '9');
    const auto name = +(range_p('a', 'z') | range_p('A', 'Z') | digit | '_' | '.' | ':');
    const auto sign = !(ch_p('+') | '-');
    const auto mantissa = (+digit >> !('.' >> *digit)) | ('.' >> +digit);
    const auto exponentMark = ch_p('e') | 'E';
    // A mark without digits spoils the number instead of ending it, so such a value is never stored.
    const auto number = sign >> mantissa >> ((exponentMark >> sign >> +digit) | ~eps_p(exponentMark));
    const auto body = *(str_p("\\\"") | ~ch_p('"'));
    const auto value = number[setDouble] | ('"' >> body[setString] >> '"');

    parse(text, *(spaces >> name[setName] >> spaces >> '=' >> spaces >> value >> spaces >> ';'));
    return values;
}

Settings ToSettings(const Values& values)
{
    return MakeSettings([&](std::string_view key) -> std::optional<double> {
        const auto found = values.find(key);
        if (found == values.end())
            return std::nullopt;
        return boost::get<double>(found->second);
    });
}

class CfgFileSystemImpl final : public CfgFileSystemI
{
public:
    explicit CfgFileSystemImpl(std::shared_ptr<FileSystemI> files)
        : m_files(std::move(files)),
          m_values(ParseStatements(readWholeFile(*m_files, kFileName).c_str())),
          m_settings(ToSettings(m_values))
    {}

    std::shared_ptr<ReadableFileI> open(const std::string& name) override { return m_files->open(name); }
    void enumerate(const FileVisitor& visit) override { m_files->enumerate(visit); }

    double getDouble(const std::string& name) const override { return Get<double>(name, "double"); }
    std::string getString(const std::string& name) const override { return Get<std::string>(name, "string"); }
    const Settings& settings() const override { return m_settings; }

private:
    template <class Value>
    Value Get(const std::string& name, const std::string& typeName) const
    {
        const auto found = m_values.find(name);
        if (found == m_values.end())
            throw Error("Can't find configuration value for " + name);
        if (const Value* value = boost::get<Value>(&found->second))
            return *value;
        throw Error("Can't get " + typeName + " configuration value for " + name +
                    ": trying to get wrong type");
    }

    std::shared_ptr<FileSystemI> m_files;
    Values m_values;
    Settings m_settings;
};

} // namespace

std::shared_ptr<CfgFileSystemI> createCfgFileSystem(std::shared_ptr<FileSystemI> files)
{
    return std::make_shared<CfgFileSystemImpl>(std::move(files));
}

} // namespace ap
