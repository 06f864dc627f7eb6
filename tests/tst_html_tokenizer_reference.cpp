// The lexer's roles against the reference tokenizer tests (html5lib-tests, JSON): every case that
// starts in the data state has its expected tokens turned into the class each input character
// should have, and compared with the lexer's roles. Cases the lexer is known to read otherwise are
// written in data/html5lib_known_differences.txt with their cause; any other disagreement fails,
// and so does a listed case that now agrees (take it off the list).
//
// Classes: 'g' a tag (name, attributes, values, "<", ">", "/"), 't' text, 'e' a character
// reference, 'c' a comment (bogus ones too), 'd' a doctype. The lexer's Script, Style and
// ServerCode roles have no class of their own here ('s', 'y', 'p'), so they never agree. Parse
// errors, attribute names and values, and the decoded characters are not checked.

#include "core/HtmlLexer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTest>

namespace {

QString referenceFolder()
{
    return QStringLiteral(ORVEL_SOURCE_DIR "/../shared/reference/html5lib-tests/tokenizer");
}

QString knownDifferencesFile()
{
    return QStringLiteral(ORVEL_SOURCE_DIR "/tests/data/html5lib_known_differences.txt");
}

char classOf(HtmlRole role)
{
    switch (role) {
    case HtmlRole::Text: return 't';
    case HtmlRole::Tag:
    case HtmlRole::AttributeName:
    case HtmlRole::AttributeValue: return 'g';
    case HtmlRole::Entity: return 'e';
    case HtmlRole::Comment: return 'c';
    case HtmlRole::Doctype: return 'd';
    case HtmlRole::Script: return 's';
    case HtmlRole::Style: return 'y';
    case HtmlRole::ServerCode: return 'p';
    }
    return '?';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f';
}

// The tokenizer reads CR LF and a lone CR as LF before anything else.
QString normalisedBreaks(QString input)
{
    input.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    input.replace(u'\r', u'\n');
    return input;
}

// The end (past the ">", or the input's end) of the tag starting at `p`: a ">" ends it unless it
// stands in a quoted attribute value.
qsizetype tagEnd(const QString &input, qsizetype p)
{
    qsizetype i = p + 1;
    bool afterEquals = false;
    bool inName = false; // the "=" that starts a value follows a name
    while (i < input.size()) {
        const QChar c = input[i];
        if (c == u'>')
            return i + 1;
        if (afterEquals) {
            if (isBlank(c)) {
                ++i;
                continue;
            }
            afterEquals = false;
            if (c == u'"' || c == u'\'') {
                const qsizetype close = input.indexOf(c, i + 1);
                if (close < 0)
                    return input.size();
                i = close + 1;
                inName = false;
                continue;
            }
            while (i < input.size() && !isBlank(input[i]) && input[i] != u'>')
                ++i;
            inName = false;
            continue;
        }
        if (c == u'=' && inName)
            afterEquals = true;
        else if (isBlank(c) || c == u'/')
            inName = c != u'/' && inName; // "a =b": the name still takes the "="
        else
            inName = true;
        ++i;
    }
    return input.size();
}

// Past the next ">" from `from`, or the input's end.
qsizetype pastNextGreater(const QString &input, qsizetype from)
{
    const qsizetype close = input.indexOf(u'>', from);
    return close < 0 ? input.size() : close + 1;
}

// The tokenizer reads U+0000 in text as U+FFFD.
bool sameCharacter(QChar input, QChar data)
{
    return input == data || (input == QChar(0) && data == QChar(0xFFFD));
}

// Whether the input from `p` reads as the data from `k` up to the next "&" of the input (placed on
// its own) or to the data's end, where the input ends or the next token's "<" stands.
bool stretchAgrees(const QString &input, qsizetype p, const QString &data, qsizetype k)
{
    for (;; ++p, ++k) {
        if (k == data.size())
            return p == input.size() || input[p] == u'<';
        if (p == input.size())
            return false;
        if (input[p] == u'&')
            return true;
        if (!sameCharacter(input[p], data[k]))
            return false;
    }
}

// The reference at the "&" at `p` whose one or two decoded characters are data[k...]: its length
// in the low byte and how many characters it decodes to above it; 0 when none fits.
qsizetype referenceLength(const QString &input, qsizetype p, const QString &data, qsizetype k)
{
    for (qsizetype length = 2; length <= 40 && p + length <= input.size(); ++length) {
        for (qsizetype decoded = 1; decoded <= 2 && k + decoded <= data.size(); ++decoded) {
            if (stretchAgrees(input, p + length, data, k + decoded))
                return decoded << 8 | length;
        }
    }
    return 0;
}

// The expected classes of `input` from the tokens, or an empty string when they cannot be placed.
QString expectedClasses(const QString &input, const QJsonArray &tokens)
{
    QString classes;
    qsizetype p = 0;
    auto mark = [&](qsizetype end, char cls) {
        classes += QString(end - p, QLatin1Char(cls));
        p = end;
    };
    for (const QJsonValue &value : tokens) {
        const QJsonArray token = value.toArray();
        const QString kind = token.at(0).toString();
        if (kind == QLatin1String("Character")) {
            const QString data = token.at(1).toString();
            qsizetype k = 0;
            while (k < data.size()) {
                if (p >= input.size())
                    return {};
                if (input[p] == u'&' && !(data[k] == u'&' && stretchAgrees(input, p + 1, data, k + 1))) {
                    // A reference: the shortest one after which the input reads as the data again.
                    const qsizetype length = referenceLength(input, p, data, k);
                    if (length == 0)
                        return {};
                    k += length >> 8;
                    mark(p + (length & 0xFF), 'e');
                    continue;
                }
                if (!sameCharacter(input[p], data[k]))
                    return {};
                mark(p + 1, 't');
                ++k;
            }
        } else if (kind == QLatin1String("StartTag") || kind == QLatin1String("EndTag")) {
            if (p >= input.size() || input[p] != u'<')
                return {};
            mark(tagEnd(input, p), 'g');
        } else if (kind == QLatin1String("Comment")) {
            if (p >= input.size() || input[p] != u'<')
                return {};
            const QString data = token.at(1).toString();
            // "<!--" opens a comment, "<!" and "</" a bogus one; after "<?" the "?" is data.
            const qsizetype opener = QStringView(input).mid(p).startsWith(u"<!--") ? 4
                                   : input.mid(p + 1, 1) == QLatin1String("?")  ? 1
                                                                                 : 2;
            const qsizetype dataEnd = qMin(input.size(), p + opener + data.size());
            mark(pastNextGreater(input, dataEnd), 'c');
        } else if (kind == QLatin1String("DOCTYPE")) {
            if (p >= input.size() || input[p] != u'<')
                return {};
            mark(pastNextGreater(input, p), 'd');
        } else {
            return {};
        }
    }
    // A tag the input's end cuts gives no token; its characters are still the tag's.
    const QStringView rest = QStringView(input).mid(p);
    const auto letter = [&](qsizetype i) { return i < rest.size() && rest[i].isLetter() && rest[i].unicode() < 128; };
    if (rest.startsWith(u'<') && (letter(1) || (rest.startsWith(u"</") && letter(2))))
        mark(input.size(), 'g');
    // "</>" and the like give no token either: those characters are not placed.
    if (p != input.size())
        return {};
    return classes;
}

QString lexerClasses(const QString &input)
{
    QString classes;
    for (HtmlRole role : HtmlLexer::roles(input))
        classes += QLatin1Char(classOf(role));
    return classes;
}

struct Case
{
    QString key; // "file#index"
    QString description;
    QString input;
    QString expected; // empty: the tokens could not be placed on the input
    QString lexed;
};

// Whether the case starts in the data state with nothing the colouring does not model.
bool startsInDataState(const QJsonObject &test)
{
    if (test.contains(QLatin1String("lastStartTag")) || test.value(QLatin1String("doubleEscaped")).toBool())
        return false;
    const QJsonArray states = test.value(QLatin1String("initialStates")).toArray();
    return states.isEmpty() || (states.size() == 1 && states.at(0).toString() == QLatin1String("Data state"));
}

// Why a case that disagrees does so; the cause written next to it in the list.
QString causeOf(const Case &c)
{
    const QString lower = c.input.toLower();
    if (lower.contains(QLatin1String("<script")) || lower.contains(QLatin1String("<style")))
        return QStringLiteral("raw-text");
    if (c.lexed.contains(u'p'))
        return QStringLiteral("server-code");
    if (c.expected.isEmpty() || c.input.contains(QLatin1String("</>")))
        return QStringLiteral("no-token");
    if (c.input.contains(QChar(0)))
        return QStringLiteral("nul-character");
    qsizetype at = 0;
    while (at < c.expected.size() && c.expected[at] == c.lexed[at])
        ++at;
    if (c.expected[at] == u'e' || c.lexed[at] == u'e') {
        const qsizetype ampersand = c.input.lastIndexOf(u'&', at);
        return ampersand >= 0 && c.input.mid(ampersand + 1, 1) == QLatin1String("#")
                   ? QStringLiteral("numeric-digits")
                   : QStringLiteral("named-table");
    }
    if (c.expected[at] == u'c' && c.lexed[at] == u'd')
        return QStringLiteral("declaration");
    return QStringLiteral("other");
}

} // namespace

class TestHtmlTokenizerReference : public QObject
{
    Q_OBJECT

private slots:
    void casesAgreeOrAreListed()
    {
        const QDir folder(referenceFolder());
        const QStringList files = folder.entryList({QStringLiteral("*.test")}, QDir::Files, QDir::Name);
        QVERIFY2(!files.isEmpty(), qPrintable(QStringLiteral("no tests in ") + folder.path()));

        QList<Case> cases;
        int otherStates = 0;
        for (const QString &name : files) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QJsonParseError error;
            const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &error);
            QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(name + error.errorString()));
            const QJsonArray tests = json.object().value(QLatin1String("tests")).toArray();
            for (qsizetype i = 0; i < tests.size(); ++i) {
                const QJsonObject test = tests.at(i).toObject();
                if (!startsInDataState(test)) {
                    ++otherStates;
                    continue;
                }
                Case c;
                c.key = name + u'#' + QString::number(i);
                c.description = test.value(QLatin1String("description")).toString();
                c.input = normalisedBreaks(test.value(QLatin1String("input")).toString());
                c.expected = expectedClasses(c.input, test.value(QLatin1String("output")).toArray());
                c.lexed = lexerClasses(c.input);
                cases += c;
            }
        }

        // The list: "file#index<TAB>cause<TAB>description" per line.
        QMap<QString, QString> listed;
        QFile list(knownDifferencesFile());
        QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
        while (!list.atEnd()) {
            const QString line = QString::fromUtf8(list.readLine()).chopped(1);
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QStringList fields = line.split(u'\t');
            QVERIFY2(fields.size() >= 2, qPrintable(line));
            listed.insert(fields.at(0), fields.at(1));
        }

        const QString writeTo = qEnvironmentVariable("ORVEL_WRITE_KNOWN_DIFFERENCES");
        QString written;
        QString detail; // with each case's input and classes, to look at
        QMap<QString, int> byCause;
        int agree = 0;
        QStringList newlyDisagreeing;
        QStringList nowAgreeing;
        for (const Case &c : cases) {
            const bool agrees = !c.expected.isEmpty() && c.expected == c.lexed;
            if (agrees) {
                ++agree;
                if (listed.contains(c.key))
                    nowAgreeing += c.key + QLatin1String(" ") + c.description;
                continue;
            }
            const QString cause = causeOf(c);
            written += c.key + u'\t' + cause + u'\t' + c.description + u'\n';
            detail += c.key + QLatin1String("\n  ") + c.input + QLatin1String("\n  ") + c.expected
                    + QLatin1String("\n  ") + c.lexed + u'\n';
            if (!listed.contains(c.key)) {
                newlyDisagreeing += QStringLiteral("%1 %2\n  input    %3\n  expected %4\n  lexer    %5")
                                        .arg(c.key, c.description, c.input, c.expected, c.lexed);
                continue;
            }
            ++byCause[listed.value(c.key)];
        }
        if (!writeTo.isEmpty()) {
            QFile out(writeTo);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Text));
            out.write(written.toUtf8());
            QFile details(writeTo + QLatin1String(".detail"));
            QVERIFY(details.open(QIODevice::WriteOnly | QIODevice::Text));
            details.write(detail.toUtf8());
        }

        QString summary = QStringLiteral("%1 cases from the data state (%2 in other states not run): "
                                         "%3 agree, %4 listed")
                              .arg(cases.size()).arg(otherStates).arg(agree).arg(listed.size());
        for (auto it = byCause.cbegin(); it != byCause.cend(); ++it)
            summary += QStringLiteral(", %1 %2").arg(it.value()).arg(it.key());
        qInfo("%s", qPrintable(summary));

        QVERIFY2(newlyDisagreeing.isEmpty(), qPrintable(QStringLiteral("disagree, not listed:\n")
                                                        + newlyDisagreeing.mid(0, 20).join(u'\n')));
        QVERIFY2(nowAgreeing.isEmpty(), qPrintable(QStringLiteral("listed but agree now:\n")
                                                   + nowAgreeing.mid(0, 20).join(u'\n')));
        // Every listed case was met and still disagrees.
        QCOMPARE(int(cases.size()) - agree, int(listed.size()));
    }

    // The placing of tokens itself, on cases whose classes are plain to see.
    void tokensArePlaced_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<QString>("classes");
        QTest::newRow("tag") << "<a b='>'>x" << R"([["StartTag","a",{"b":">"}],["Character","x"]])"
                             << "gggggggggt";
        QTest::newRow("comment") << "<!--x-->y" << R"([["Comment","x"],["Character","y"]])" << "cccccccct";
        QTest::newRow("bogus") << "<?x>" << R"([["Comment","?x"]])" << "cccc";
        QTest::newRow("doctype") << "<!DOCTYPE a>" << R"([["DOCTYPE","a",null,null,true]])" << "dddddddddddd";
        QTest::newRow("reference") << "a&amp;b" << R"([["Character","a&b"]])" << "teeeeet";
        QTest::newRow("bare ampersand") << "a&b" << R"([["Character","a&b"]])" << "ttt";
        QTest::newRow("reference without semicolon") << "&notit;" << R"([["Character","\u00acit;"]])"
                                                     << "eeeettt";
        QTest::newRow("numeric reference") << "&#x41;b<p>" << R"([["Character","Ab"],["StartTag","p",{}]])"
                                           << "eeeeeetggg";
        QTest::newRow("tag cut by the end") << "x<ab c" << R"([["Character","x"]])" << "tggggg";
        QTest::newRow("dropped end tag") << "</>" << R"([])" << "";
    }
    void tokensArePlaced()
    {
        QFETCH(QString, input);
        QFETCH(QString, tokens);
        QFETCH(QString, classes);
        QCOMPARE(expectedClasses(input, QJsonDocument::fromJson(tokens.toUtf8()).array()), classes);
    }
};

QTEST_GUILESS_MAIN(TestHtmlTokenizerReference)
#include "tst_html_tokenizer_reference.moc"
