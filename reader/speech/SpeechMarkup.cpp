/*
 * Turns text that may hold SAPI or SSML markup into what the engine reads, with a map from every
 * generated code point back to its source offset and a list of voice switches. Translator scans
 * the source once, left to right: plain characters are copied, known character references kept,
 * stray '<' and '&' escaped, and each recognised tag rebuilt from checked attribute values, while
 * comments, declarations and unknown elements emit nothing. Open elements sit on a stack with
 * per-name counts, so a closing tag closes everything inside it, and a parallel voice stack tracks
 * the voice in force. Finder caches the searches that parseTag and comment skipping share. plain
 * builds the same result with no translation.
 */
#include "reader/speech/SpeechMarkup.h"

#include <QHash>
#include <QRegularExpression>

#include <cctype>
#include <cmath>
#include <optional>

namespace SpeechMarkup {

namespace {

struct Attribute {
    QString name; // lower case
    QString value;
};

struct Tag {
    QString name; // lower case, without a namespace prefix
    bool closing = false;
    bool empty = false; // <x/>
    std::vector<Attribute> attributes;
    int start = 0; // offset of '<'
    int end = 0;   // offset after '>'

    QString value(QStringView key) const {
        for (const Attribute& a : attributes) {
            if (a.name == key)
                return a.value;
        }
        return {};
    }
};

// The next occurrence of each needle the translator looks for. Each needle's last answer is kept:
// the scan moves forward, so every needle's search reads the text about once.
class Finder {
public:
    explicit Finder(const QString& text) : s(text) {}

    // A cached answer holds when its search began at or before `from` and its hit, or its failure,
    // lies at or after `from`, since nothing between the old start and the hit matched. It is
    // redone only when asked from an earlier point or past the hit: cached from 10 at 40, asked
    // from 25, returns 40 unsearched.
    qsizetype next(QStringView needle, qsizetype from) {
        for (Found& f : found) {
            if (f.needle != needle)
                continue;
            if (f.from > from || (f.at >= 0 && f.at < from)) {
                f.from = from;
                f.at = s.indexOf(needle, from);
            }
            return f.at;
        }
        found.push_back({needle.toString(), from, s.indexOf(needle, from)});
        return found.back().at;
    }

private:
    struct Found {
        QString needle;
        qsizetype from;
        qsizetype at;
    };
    const QString& s;
    std::vector<Found> found;
};

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_' || c == u':';
}

bool isNameChar(QChar c) {
    return isNameStart(c) || c.isDigit() || c == u'-' || c == u'.';
}

// A tag starting at `from` (on '<'), or nothing when the text there is no well-formed tag.
std::optional<Tag> parseTag(const QString& s, int from, Finder& finder) {
    Tag tag;
    tag.start = from;
    int i = from + 1;
    const int n = int(s.size());
    auto skipSpace = [&] {
        while (i < n && s[i].isSpace())
            ++i;
    };
    auto name = [&] {
        const int start = i;
        if (i < n && isNameStart(s[i])) {
            while (i < n && isNameChar(s[i]))
                ++i;
        }
        return s.mid(start, i - start).toLower();
    };
    if (i < n && s[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    tag.name = name();
    if (tag.name.isEmpty())
        return std::nullopt;
    // Only the part after the last colon names the element, so sapi:voice and voice are one;
    // attribute names keep their prefix, as xml:lang must.
    tag.name = tag.name.section(u':', -1);
    for (;;) {
        skipSpace();
        if (i >= n)
            return std::nullopt;
        if (s[i] == u'>') {
            tag.end = i + 1;
            return tag;
        }
        if (s[i] == u'/' && i + 1 < n && s[i + 1] == u'>' && !tag.closing) {
            tag.empty = true;
            tag.end = i + 2;
            return tag;
        }
        Attribute a;
        a.name = name();
        // A closing tag may carry no attributes; one that does is no tag at all.
        if (a.name.isEmpty() || tag.closing)
            return std::nullopt;
        skipSpace();
        if (i >= n || s[i] != u'=')
            return std::nullopt;
        ++i;
        skipSpace();
        if (i >= n || (s[i] != u'"' && s[i] != u'\''))
            return std::nullopt;
        const QChar quote = s[i++];
        // The value ends at the next matching quote, so a '>' inside quotes does not end the tag;
        // a value left open makes the whole tag fail.
        const int close = int(finder.next(QStringView(&quote, 1), i));
        if (close < 0)
            return std::nullopt;
        a.value = s.mid(i, close - i).trimmed();
        i = close + 1;
        tag.attributes.push_back(std::move(a));
    }
}

// A pattern that a whole value matches, ignoring case.
QRegularExpression whole(const char* pattern) {
    // The alternation is grouped before anchoring, so both anchors bind every branch: "a|b"
    // becomes ^(?:a|b)$, not ^a|b$.
    return QRegularExpression(QStringLiteral("^(?:") + QLatin1StringView(pattern) + QStringLiteral(")$"),
                              QRegularExpression::CaseInsensitiveOption);
}

bool matches(const QString& value, const QRegularExpression& pattern) {
    // An empty value, which is what a missing attribute gives, never matches.
    return !value.isEmpty() && pattern.match(value).hasMatch();
}

// Values outside the range are clamped, not refused: "200" with 0..100 gives 100; "5.5", words or
// an empty string give nothing.
std::optional<int> integer(const QString& value, int low, int high) {
    bool ok = false;
    const int v = value.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return qBound(low, v, high);
}

// A keyword, or a signed number of up to four digits and three decimals with an optional percent;
// only the rate is lower-cased. Anything else gives an empty string, which drops the attribute.
QString checkedRate(const QString& v) {
    static const QRegularExpression rate =
        whole(R"(x-slow|slow|medium|fast|x-fast|default|[+-]?\d{1,4}(?:\.\d{1,3})?%?)");
    return matches(v, rate) ? v.toLower() : QString();
}

QString checkedVolume(const QString& v) {
    static const QRegularExpression volume =
        whole(R"(silent|x-soft|soft|medium|loud|x-loud|default|[+-]?\d{1,4}(?:\.\d{1,3})?(?:%|dB)?)");
    return matches(v, volume) ? v : QString();
}

QString checkedPitch(const QString& v) {
    static const QRegularExpression pitch =
        whole(R"(x-low|low|medium|high|x-high|default|[+-]?\d{1,4}(?:\.\d{1,3})?(?:%|Hz|st)?)");
    return matches(v, pitch) ? v : QString();
}

// A voice's names as markup may give them: its file name and its title.
struct VoiceNames {
    QString file;
    QString title;
};

// The first voice whose file name, title or one of its languages equals `name`, ignoring case;
// `names` must run parallel to `voices`.
int voiceByName(const QString& name, const QList<VoiceToken>& voices, const std::vector<VoiceNames>& names) {
    for (int i = 0; i < voices.size(); ++i) {
        if (names[std::size_t(i)].file.compare(name, Qt::CaseInsensitive) == 0 ||
            names[std::size_t(i)].title.compare(name, Qt::CaseInsensitive) == 0 ||
            voices[i].languages.contains(name, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int voiceByLanguage(const QString& language, const QList<VoiceToken>& voices) {
    for (int i = 0; i < voices.size(); ++i) {
        if (voices[i].languages.contains(language, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

// A Windows language identifier in hexadecimal, as SAPI writes it.
QString languageOfId(const QString& id) {
    static const QList<std::pair<int, QString>> known = {
        {0x409, QStringLiteral("en-us")}, {0x809, QStringLiteral("en-gb")}, {0x804, QStringLiteral("cmn")},
        {0x404, QStringLiteral("cmn")},   {0x407, QStringLiteral("de")},    {0x40c, QStringLiteral("fr")},
        {0x411, QStringLiteral("ja")},    {0x412, QStringLiteral("ko")},    {0x40a, QStringLiteral("es")}};
    bool ok = false;
    // Only the part before the first ';' is read, as hexadecimal: "409;9" gives 0x409 and so
    // "en-us"; an unlisted or unreadable code gives an empty string.
    const int code = id.section(u';', 0, 0).toInt(&ok, 16);
    for (const auto& [value, language] : known) {
        if (ok && value == code)
            return language;
    }
    return {};
}

// The voice a voice element asks for, -1 for none of ours.
int chosenVoice(const Tag& tag, const QList<VoiceToken>& voices, const std::vector<VoiceNames>& names) {
    // A name attribute is tried first, then xml:lang, then each Name or Language part of required
    // and then of optional; once a voice is found the later ones are skipped.
    int chosen = -1;
    if (const QString name = tag.value(u"name"); !name.isEmpty())
        chosen = voiceByName(name, voices, names);
    if (const QString lang = tag.value(u"xml:lang"); chosen < 0 && !lang.isEmpty())
        chosen = voiceByLanguage(lang, voices);
    // SAPI: required="Name=...;Language=409", optional="..."
    for (const QString& key : {QStringLiteral("required"), QStringLiteral("optional")}) {
        // E.g. required="Name=Foo;Language=409" tries a voice called Foo and, only if there is
        // none, a voice speaking en-us.
        for (const QString& part : tag.value(key).split(u';', Qt::SkipEmptyParts)) {
            const QString k = part.section(u'=', 0, 0).trimmed().toLower();
            const QString v = part.section(u'=', 1).trimmed();
            if (chosen < 0 && k == u"name")
                chosen = voiceByName(v, voices, names);
            else if (chosen < 0 && k == u"language")
                chosen = voiceByLanguage(languageOfId(v), voices);
        }
    }
    return chosen;
}

class Translator {
public:
    Translator(const QString& source, const QList<VoiceToken>& voices, int current)
        : s(source), voices(voices), finder(source) {
        voiceStack.push_back(current);
        for (const VoiceToken& v : voices)
            voiceNames.push_back(
                {v.id.section(u'/', -1), v.description.section(QStringLiteral(" - "), 0, 0)});
    }

    EngineText run() {
        const int n = int(s.size());
        int i = 0;
        while (i < n) {
            const QChar c = s[i];
            if (c == u'<')
                i = markup(i);
            else if (c == u'&')
                i = entity(i);
            else
                i = copyChar(i);
        }
        // Elements still open are closed at the text's end, so every generated opener gets its
        // closer and a voice switched by markup is switched back with a mark at n.
        while (!open.empty())
            close(n, n);
        out.map.finish(n);
        return std::move(out);
    }

private:
    // One entry per start tag not yet closed; `voice` is set when it pushed onto voiceStack, so
    // closing it must pop.
    struct Open {
        QString name;
        QString closer; // empty for an element we dropped
        bool voice = false;
    };

    // A tag, or a character reference standing for the original's character at `source`.
    void put(QStringView generated, int source) {
        // A generated tag maps each unit to the tag's '<' as markup; a reference such as "&lt;"
        // maps its first unit as an entity start and the other three as entity, all at `source`.
        // Low surrogates get no entry, and an empty string adds nothing.
        const bool tag = generated.startsWith(u'<');
        for (qsizetype k = 0; k < generated.size(); ++k) {
            if (generated[k].isLowSurrogate())
                continue;
            out.map.append(source, tag      ? SourceMap::Kind::Markup
                                   : k == 0 ? SourceMap::Kind::EntityStart
                                            : SourceMap::Kind::Entity);
        }
        out.text += generated;
    }

    int copyChar(int i) {
        // A surrogate pair is copied whole and mapped as one wide entry; a lone surrogate goes as
        // a single unit.
        int len = 1;
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            len = 2;
        out.text += QStringView(s).mid(i, len);
        const char32_t c = len == 2 ? QChar::surrogateToUcs4(s[i], s[i + 1]) : s[i].unicode();
        out.map.append(i, SourceMap::kindOf(c), len == 2);
        return i + len;
    }

    // The end of a character reference the engine knows at `i` (on '&'), or -1.
    int knownEntity(int i) const {
        // Nine units after '&' cover the longest accepted forms, '#' with seven decimal digits and
        // ';', or "#x" with six hex digits and ';'.
        const QStringView rest = QStringView(s).mid(i + 1, 9);
        for (const char16_t* name : {u"lt;", u"gt;", u"amp;", u"quot;", u"apos;"}) {
            if (rest.startsWith(QStringView(name)))
                return i + 1 + int(QStringView(name).size());
        }
        if (!rest.startsWith(u'#'))
            return -1;
        // Only a lowercase x marks hexadecimal. E.g. "&#x41;" leaves k = 4 on the ';' and returns
        // i + 6, just past it; "&#;" or digits without ';' give -1.
        const bool hex = rest.size() > 1 && rest[1] == u'x';
        const int first = hex ? 2 : 1;
        const int most = hex ? 6 : 7;
        int k = first;
        const auto digit = [hex](QChar c) {
            return c.unicode() < 128 && (hex ? std::isxdigit(c.unicode()) : std::isdigit(c.unicode())) != 0;
        };
        while (k < rest.size() && k - first < most && digit(rest[k]))
            ++k;
        if (k == first || k >= rest.size() || rest[k] != u';')
            return -1;
        return i + 1 + k + 1;
    }

    int entity(int i) {
        const int end = knownEntity(i);
        // An '&' starting nothing known is escaped alone, and the text after it is read on as
        // ordinary characters.
        if (end < 0) {
            put(u"&amp;", i);
            return i + 1;
        }
        // A known reference goes through unchanged; each unit maps to its own source offset.
        out.text += QStringView(s).mid(i, end - i);
        for (int k = i; k < end; ++k)
            out.map.append(k, k == i ? SourceMap::Kind::EntityStart : SourceMap::Kind::Entity);
        return end;
    }

    // Text that the engine must read literally.
    void escaped(int from, int to) {
        // Used for CDATA content: '<' and '&' become references so the engine reads them as text.
        for (int k = from; k < to;) {
            if (s[k] == u'<') {
                put(u"&lt;", k++);
            } else if (s[k] == u'&') {
                put(u"&amp;", k++);
            } else {
                k = copyChar(k);
            }
        }
    }

    int skipTo(int i, QStringView opener, QStringView closer) {
        if (!QStringView(s).mid(i).startsWith(opener))
            return -1;
        // The closer is searched only after the opener, so the two never overlap; with no closer
        // the opener is not taken as one.
        const qsizetype end = finder.next(closer, i + opener.size());
        return end < 0 ? -1 : int(end + closer.size());
    }

    int markup(int i) {
        // Comments and CDATA are tried before "<!", which also starts both; comments and
        // declarations are dropped with their contents, CDATA keeps its text, escaped. i + 9 and
        // end - 3 skip "<![CDATA[" and "]]>".
        if (const int end = skipTo(i, u"<!--", u"-->"); end >= 0)
            return end;
        if (const int end = skipTo(i, u"<![CDATA[", u"]]>"); end >= 0) {
            escaped(i + 9, end - 3);
            return end;
        }
        if (const int end = skipTo(i, u"<?", u"?>"); end >= 0)
            return end;
        if (const int end = skipTo(i, u"<!", u">"); end >= 0)
            return end;
        const std::optional<Tag> tag = parseTag(s, i, finder);
        // Text that is no well-formed tag keeps its '<' as "&lt;" and is read on from the next
        // character.
        if (!tag) {
            put(u"&lt;", i);
            return i + 1;
        }
        if (tag->closing)
            closeNamed(*tag);
        else
            element(*tag);
        return tag->end;
    }

    void element(const Tag& t) {
        const QString& name = t.name;
        // A silence becomes a break of its msec clamped to 0..65535, or nothing without a readable
        // msec. A break keeps only a time and strength that pass their patterns: time="2S"
        // strength="loud" gives <break time="2s"/>.
        if (name == u"break" || name == u"silence") {
            QString tag;
            if (name == u"silence") {
                if (const auto ms = integer(t.value(u"msec"), 0, 65535))
                    tag = QStringLiteral("<break time=\"%1ms\"/>").arg(*ms);
            } else {
                tag = QStringLiteral("<break");
                static const QRegularExpression duration = whole(R"(\d{1,5}(?:\.\d{1,3})?(?:ms|s))");
                static const QRegularExpression strengths = whole("none|x-weak|weak|medium|strong|x-strong");
                if (const QString time = t.value(u"time"); matches(time, duration))
                    tag += QStringLiteral(" time=\"") + time.toLower() + u'"';
                if (const QString strength = t.value(u"strength"); matches(strength, strengths))
                    tag += QStringLiteral(" strength=\"") + strength.toLower() + u'"';
                tag += QStringLiteral("/>");
            }
            put(tag, t.start);
            closeEmpty(t);
            return;
        }
        if (name == u"mark" || name == u"bookmark") {
            // SSML marks name themselves in name, SAPI bookmarks in mark; a name that is not 1 to
            // 40 word characters, dots or hyphens is dropped.
            const QString mark = t.value(name == u"mark" ? u"name" : u"mark");
            static const QRegularExpression markName = whole(R"([\w.-]{1,40})");
            if (matches(mark, markName))
                put(QStringLiteral("<mark name=\"") + mark + QStringLiteral("\"/>"), t.start);
            closeEmpty(t);
            return;
        }
        if (name == u"voice") {
            voiceElement(t);
            return;
        }
        // Any other element emits nothing but is still pushed, so its closing tag is matched and
        // closes what was opened inside it.
        QString opener;
        QString closer;
        if (name == u"prosody" || name == u"rate" || name == u"volume" || name == u"pitch") {
            opener = prosody(t);
            // Prosody with no valid attribute emits no opener and so no closer.
            if (!opener.isEmpty())
                closer = QStringLiteral("</prosody>");
        } else if (name == u"emphasis" || name == u"emph") {
            const QString level = t.value(u"level");
            static const QRegularExpression levels = whole("strong|moderate|none|reduced");
            opener = matches(level, levels)
                         ? QStringLiteral("<emphasis level=\"") + level.toLower() + QStringLiteral("\">")
                         : QStringLiteral("<emphasis>");
            closer = QStringLiteral("</emphasis>");
        }
        put(opener, t.start);
        push({name, closer, false});
        // An empty SAPI rate, volume or pitch tag holds for the rest of the enclosing element.
        const bool holds = name == u"rate" || name == u"volume" || name == u"pitch";
        // Other empty elements close at once, their closer right after the opener: <emph/> gives
        // "<emphasis></emphasis>".
        if (t.empty && !holds)
            close(t.start, t.end);
    }

    // A bodiless element written as a start tag is pushed without a closer, so its closing tag
    // closes it and emits nothing.
    void closeEmpty(const Tag& t) {
        if (!t.empty)
            push({t.name, {}, false});
    }

    QString prosody(const Tag& t) {
        QStringList parts;
        if (t.name == u"prosody") {
            if (const QString v = checkedRate(t.value(u"rate")); !v.isEmpty())
                parts << QStringLiteral("rate=\"%1\"").arg(v);
            if (const QString v = checkedVolume(t.value(u"volume")); !v.isEmpty())
                parts << QStringLiteral("volume=\"%1\"").arg(v);
            if (const QString v = checkedPitch(t.value(u"pitch")); !v.isEmpty())
                parts << QStringLiteral("pitch=\"%1\"").arg(v);
        } else if (t.name == u"rate") {
            // SAPI speeds -10..10 span a third to three times the normal speed.
            auto speed = integer(t.value(u"absspeed"), -10, 10);
            if (!speed)
                speed = integer(t.value(u"speed"), -10, 10);
            // Speed 5 gives 100 * 3^0.5, so 173%; -10 gives 33% and 0 gives 100%. absspeed wins
            // over speed, and values past 10 either way are clamped.
            if (speed)
                parts << QStringLiteral("rate=\"%1%\"").arg(std::lround(100 * std::pow(3.0, *speed / 10.0)));
        } else if (t.name == u"volume") {
            // A level clamped to 0..100 becomes a bare volume number.
            if (const auto level = integer(t.value(u"level"), 0, 100))
                parts << QStringLiteral("volume=\"%1\"").arg(*level);
        } else {
            // Each step of middle is five percent, always signed: -4 gives pitch "-20%", 0 gives
            // "+0%".
            auto middle = integer(t.value(u"absmiddle"), -10, 10);
            if (!middle)
                middle = integer(t.value(u"middle"), -10, 10);
            if (middle)
                parts << QStringLiteral("pitch=\"%1%2%\"")
                             .arg(*middle < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                             .arg(std::abs(*middle) * 5);
        }
        if (parts.isEmpty())
            return {};
        return QStringLiteral("<prosody ") + parts.join(u' ') + u'>';
    }

    void voiceElement(const Tag& t) {
        // An empty voice tag changes nothing.
        if (t.empty)
            return;
        const int chosen = chosenVoice(t, voices, voiceNames);
        // The language written is the chosen voice's first language, not the tag's, so the engine
        // is sent to a voice of ours.
        const QString language = chosen < 0 ? QString() : voices[chosen].languages.value(0);
        static const QRegularExpression languageTag = whole(R"([A-Za-z]{1,8}(?:-[A-Za-z0-9]{1,8})*)");
        static const QRegularExpression genders = whole("male|female|neutral");
        // With no usable voice the element is still pushed as a voice, repeating the current
        // voice, so its closing tag pops with no mark and emits nothing.
        if (!matches(language, languageTag)) {
            push({t.name, {}, true});
            voiceStack.push_back(voiceStack.back());
            return;
        }
        QString tag = QStringLiteral("<voice xml:lang=\"") + language + u'"';
        // Gender and age come from the tag itself; age is clamped to 0..120.
        if (const QString gender = t.value(u"gender"); matches(gender, genders))
            tag += QStringLiteral(" gender=\"") + gender.toLower() + u'"';
        if (const auto age = integer(t.value(u"age"), 0, 120))
            tag += QStringLiteral(" age=\"%1\"").arg(*age);
        put(tag + u'>', t.start);
        push({t.name, QStringLiteral("</voice>"), true});
        // A mark goes just after the start tag, and only when the voice really changes.
        if (chosen != voiceStack.back())
            out.voiceMarks.push_back({t.end, chosen});
        voiceStack.push_back(chosen);
    }

    void push(Open o) {
        ++openCount[o.name];
        open.push_back(std::move(o));
    }

    // Closes the innermost open element of the tag's name and all inside it.
    void closeNamed(const Tag& t) {
        // A closing tag with nothing of its name open is ignored.
        if (openCount.value(t.name) == 0)
            return;
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if (it->name == t.name) {
                // depth counts the match and all opened after it: with voice, prosody and emphasis
                // open, </voice> gives 3 and emits </emphasis>, </prosody>, </voice> in that
                // order.
                const std::size_t depth = std::size_t(it - open.rbegin()) + 1;
                for (std::size_t k = 0; k < depth; ++k)
                    close(t.start, t.end);
                return;
            }
        }
    }

    // The closing tag is generated at `start`; the voice it returns to holds from `end`.
    void close(int start, int end) {
        // Copied, as pop_back destroys the entry.
        const Open o = open.back();
        open.pop_back();
        --openCount[o.name];
        put(o.closer, start);
        // Leaving a voice element adds a mark after its closing tag only when the voice beneath
        // differs, so one that changed nothing adds none.
        if (o.voice) {
            const int was = voiceStack.back();
            voiceStack.pop_back();
            if (voiceStack.back() != was)
                out.voiceMarks.push_back({end, voiceStack.back()});
        }
    }

    const QString& s;
    const QList<VoiceToken>& voices;
    std::vector<VoiceNames> voiceNames;
    Finder finder;
    EngineText out;
    std::vector<Open> open;
    // How many elements of each name are open: a closing tag of none needs no search.
    QHash<QString, int> openCount;
    // The voice in force in each open voice element, with the starting voice at the bottom.
    std::vector<int> voiceStack;
};

} // namespace

EngineText plain(const QString& text) {
    // Each code point maps to its own offset; a surrogate pair is one wide entry and is stepped
    // over as a unit.
    EngineText out;
    out.text = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool wide = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t c = wide ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        out.map.append(int(i), SourceMap::kindOf(c), wide);
        if (wide)
            ++i;
    }
    out.map.finish(int(text.size()));
    return out;
}

EngineText translate(const QString& text, const QList<VoiceToken>& voices, int current) {
    return Translator(text, voices, current).run();
}

} // namespace SpeechMarkup
