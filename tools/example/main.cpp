/*
 * Judges one HTML page from standard input: it loads the module, starts it with a database, feeds
 * a session in chunks, ends the data and only then asks for the verdict. Wrong usage and failed
 * calls become exceptions, which end the program with 2.
 */
#include "anti_phishing_facade/factories.h"
#include "host/local_host.h"

#include <iostream>

using namespace anti_phishing_facade;

void Check(uxa::result_t result)
{
    if (uxa::Failed(result))
        throw std::runtime_error("a call of the module failed");
}

int main(int argc, char** argv)
try {
    if (argc != 3)
        throw std::runtime_error("usage: baitwatch-example MODULE DATABASE < PAGE");
    host::LocalHost host;
    host.Load(argv[1]);
    Check(host.Start(argv[2]));

    // The module's task lives for as long as somebody holds a proxy.
    const auto pages = host.Task().GetProxy<IHttpSessionFactory>();
    uxa::objptr_t<IHttpSession> session;
    Check(pages->CreateSession("https://site.test/", 2, nullptr, AnalysisMode::Both, session.put()));

    char buffer[4096];
    // A short last chunk puts the stream in a failed state, so the loop tests the count instead
    // and still sends that chunk.
    while (std::cin.read(buffer, sizeof buffer).gcount() > 0) {
        const auto chunk = uxa::ByteRange::Of({buffer, buffer + std::cin.gcount()});
        Check(session->AppendHtml(&chunk));
    }
    Check(session->EndOfData());

    Verdict verdict;
    Check(session->GetVerdict(&verdict));
    std::cout << (verdict.detected ? "phishing\n" : "clean\n");
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 2;
}
