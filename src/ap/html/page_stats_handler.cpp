/*
 * Counts where a page's links, images, forms and scripts lead, as its tags stream in. Tags are
 * sorted by element, and each link goes through CountLink, which leaves the link in m_url and its
 * rating in m_rating for the caller to read at once, since the next link overwrites them. Anchors
 * span several events: the open tag records whether the link is an organisation's, the text is
 * gathered, and the close tag compares the two.
 */
#include "ap/html/page_stats_handler.h"

#include "ap/db/org_db.h"
#include "ap/db/share_links.h"
#include "ap/html/element.h"
#include "ap/html/wide_text.h"
#include "ap/url/host.h"

namespace ap {
namespace {

// Relative links such as "/login" fail this test, and so do "//host/path" and "mailto:" links;
// CountLink neither rates nor counts them.
bool IsAbsolute(std::u16string_view link)
{
    return StartsWithLowered(link, "http://") || StartsWithLowered(link, "https://") ||
           StartsWithLowered(link, "ftp://") || StartsWithLowered(link, "ftps://");
}

bool IsSelfLink(std::u16string_view link)
{
    return link.starts_with(u'#');
}

} // namespace

PageStatsHandler::PageStatsHandler(const CheckerContext& context, const lex::LexemeStats& lexemes,
                                   std::string_view pageUrl)
    : m_context(context), m_lexemes(lexemes), m_pageHost(url::hostOfUrl(pageUrl))
{}

void PageStatsHandler::open(std::u16string_view name, Attributes attributes)
{
    // False when the tag lacks the attribute.
    const auto handle = [&](std::string_view attribute,
                            void (PageStatsHandler::*action)(std::u16string_view)) {
        const auto value = FindAttribute(attributes, attribute);
        if (value)
            (this->*action)(Unquote(*value));
        return value.has_value();
    };

    switch (ElementNamed(name)) {
    case Element::Anchor:
        // Set even when the anchor has no href, so its text is gathered all the same.
        m_inAnchor = true;
        handle("href", &PageStatsHandler::OnAnchor);
        break;
    case Element::Area:
        handle("href", &PageStatsHandler::OnArea);
        break;
    case Element::Image:
    case Element::Embedded:
        handle("src", &PageStatsHandler::OnImage);
        break;
    case Element::Input:
        // An input without a type is a text field in HTML, so it counts as visible.
        if (!handle("type", &PageStatsHandler::OnInput))
            ++m_stats.input_visible;
        break;
    case Element::Form:
        handle("action", &PageStatsHandler::OnForm);
        break;
    case Element::Script:
        ++m_stats.scripts_blocks;
        handle("src", &PageStatsHandler::OnScript);
        break;
    case Element::Frame:
        handle("src", &PageStatsHandler::OnFrame);
        break;
    case Element::Link:
        OnLink(attributes);
        break;
    default:
        break;
    }
}

void PageStatsHandler::close(std::u16string_view name)
{
    if (name == u"a" || name == u"A")
        CloseAnchor();
    // Lower case only: the databases are tuned to that.
    else if (name == u"title")
        m_stats.orgs_in_title = static_cast<std::uint32_t>(m_lexemes.values.size());
}

void PageStatsHandler::text(std::u16string_view chars)
{
    // The gathered text never exceeds kMaxAnchorText, so the subtraction cannot wrap; once the
    // limit is reached it yields 0 and nothing more is appended.
    if (m_inAnchor)
        m_anchorText.append(chars.substr(0, kMaxAnchorText - m_anchorText.size()));
}

void PageStatsHandler::OnAnchor(std::u16string_view href)
{
    m_log.WriteLine("<a href> found");
    if (IsSelfLink(href)) {
        ++m_stats.a_href_self;
        m_lastAnchorIsOrganisation = false;
    } else if (CountAnchorLink(href)) {
        m_lastAnchorIsOrganisation = m_rating.isOrganisation;
    }
}

// Unlike OnAnchor, leaves m_lastAnchorIsOrganisation alone, so an area inside an anchor does not
// affect the check when that anchor closes.
void PageStatsHandler::OnArea(std::u16string_view href)
{
    m_log.WriteLine("<area href> found");
    if (IsSelfLink(href))
        ++m_stats.a_href_self;
    else
        CountAnchorLink(href);
}

void PageStatsHandler::OnImage(std::u16string_view src)
{
    m_log.WriteLine("<img src> found");
    // The order matters: m_rating belongs to this image only if CountLink returned true, otherwise
    // it still describes an earlier link.
    if (CountLink(src, m_stats.img_orgs) && m_rating.isIp)
        ++m_stats.img_src_ips;
}

void PageStatsHandler::OnInput(std::u16string_view type)
{
    LogValue("<input type=", type);
    if (EqualsLowered(type, "password"))
        ++m_stats.input_password;
    // A password field adds to both counters, a hidden one to neither.
    if (!EqualsLowered(type, "hidden") && !EqualsLowered(type, "checkbox") && !EqualsLowered(type, "submit"))
        ++m_stats.input_visible;
}

void PageStatsHandler::OnForm(std::u16string_view action)
{
    m_log.WriteLine("<form action> found");
    if (!CountLink(action, m_stats.forms_orgs)) {
        m_log.WriteLine("non global url form");
    } else if (m_rating.isOrganisation) {
        m_log.WriteLine("known org form found");
    } else if (url::hostOfUrl(m_url) != m_pageHost) {
        m_log.WriteLine("remote form found");
        ++m_stats.forms_remote;
    }
}

void PageStatsHandler::OnScript(std::u16string_view src)
{
    LogValue("<script ", src);
    CountLink(src, m_stats.refs_orgs);
}

void PageStatsHandler::OnFrame(std::u16string_view src)
{
    LogValue("<frame ", src);
    CountLink(src, m_stats.frames_orgs);
}

void PageStatsHandler::OnLink(Attributes attributes)
{
    const auto values = FindAttributes(attributes, "rel", "href");
    if (!values)
        return;

    const std::u16string_view rel = Unquote(values->first);
    const std::u16string_view href = Unquote(values->second);
    if (EqualsLowered(rel, "shortcut icon")) {
        m_log.WriteLine("shortcut icon found");
        // An icon is treated as an image, so it adds to img_orgs and img_src_ips.
        OnImage(href);
    } else if (EqualsLowered(rel, "stylesheet")) {
        m_log.WriteLine("stylesheet found");
        CountLink(href, m_stats.refs_orgs);
    }
}

// Looks for a text that names an organisation's host over a link that is not an organisation's. If
// "bank.example" is rated as organisation 7 and the link was not an organisation's,
// a_text_mismatch[7] grows by one. The text takes the place of the link in m_url.
void PageStatsHandler::CloseAnchor()
{
    m_inAnchor = false;
    WideToUtf8(TrimSpace(m_anchorText), m_url);
    m_anchorText.clear();
    if (m_lastAnchorIsOrganisation || !url::isDottedHost(m_url))
        return;

    m_context.urlAnalyzer->analyze(m_url, m_rating);
    if (m_rating.isOrganisation)
        ++m_stats.a_text_mismatch[m_rating.orgId];
}

bool PageStatsHandler::CountAnchorLink(std::u16string_view link)
{
    if (!CountLink(link, m_stats.a_href_orgs))
        return false;
    // The three signs are independent, so one link can raise several counters.
    m_stats.a_href_phish += m_rating.isPhishing ? 1 : 0;
    m_stats.a_href_ips += m_rating.isIp ? 1 : 0;
    m_stats.a_href_garbage += m_rating.score != 0 ? 1 : 0;
    return true;
}

// The result says that the link was absolute and has been rated, not that it was counted: share
// links, banner organisations and id 0 return true but leave the map unchanged.
bool PageStatsHandler::CountLink(std::u16string_view link, OrgCounts& counts)
{
    if (!IsAbsolute(link))
        return false;
    WideToUtf8(link, m_url);
    m_context.urlAnalyzer->analyze(m_url, m_rating);

    if (m_context.shareLinks->contains(m_rating.host, m_rating.path)) {
        m_log.WriteLine("it is share link ", m_url);
    } else if (m_rating.isOrganisation) {
        if (m_rating.orgId == 0 || m_context.orgDb->kindOf(m_rating.orgId) == kBannerOrgKind)
            m_log.WriteLine("it is banners org ", m_url);
        else
            ++counts[m_rating.orgId];
    }
    return true;
}

void PageStatsHandler::LogValue(const char* prefix, std::u16string_view value)
{
    // Passed as a callable, so the conversion to UTF-8 runs only if the log calls it.
    const auto narrowValue = [value] { return WideToUtf8(value); };
    m_log.WriteLine(prefix, narrowValue, " found");
}

} // namespace ap
