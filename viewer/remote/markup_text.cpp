#include "viewer/remote/markup_text.h"

#include <array>

namespace remote {

namespace {

// A character of a word, as a regular expression's "\w" takes it without Unicode properties.
bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool StartsWithIgnoringCase(QByteArrayView text, qsizetype at, QByteArrayView word) {
    return at + word.size() <= text.size() &&
           qstrnicmp(text.data() + at, word.size(), word.data(), word.size()) == 0;
}

// The next `word` from `from` on, letter case ignored; -1 when there is none.
qsizetype IndexIgnoringCase(QByteArrayView text, QByteArrayView word, qsizetype from) {
    for (qsizetype at = text.indexOf(word.front(), from); at >= 0;
         at = text.indexOf(word.front(), at + 1)) {
        if (StartsWithIgnoringCase(text, at, word)) {
            return at;
        }
    }
    return -1;
}

// The parts of a text that are kept, copied only once a part is left out.
class Kept {
  public:
    explicit Kept(const QByteArray& text) : text_(text) {}
    void LeaveOut(qsizetype begin, qsizetype end) {
        kept_ += QByteArrayView(text_).sliced(from_, begin - from_);
        from_ = end;
        cut_ = true;
    }
    QByteArray Text() {
        if (!cut_) {
            return text_;
        }
        kept_ += QByteArrayView(text_).sliced(from_);
        return kept_;
    }

  private:
    const QByteArray& text_;
    QByteArray kept_;
    qsizetype from_ = 0;
    bool cut_ = false;
};

// Leaves out every part from `opening` to the next `closing`, going through the text once: a part
// that is never closed ends the search, since no later opening can be closed either.
QByteArray WithoutParts(const QByteArray& text, QByteArrayView opening, QByteArrayView closing) {
    Kept kept(text);
    for (qsizetype from = 0;;) {
        const qsizetype open = text.indexOf(opening, from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(closing, open + opening.size());
        if (close < 0) {
            break;
        }
        from = close + closing.size();
        kept.LeaveOut(open, from);
    }
    return kept.Text();
}

QByteArray WithoutHiddenElements(const QByteArray& text) {
    struct Element {
        QByteArrayView name;
        QByteArrayView closing;
        bool closable = true;  // its closing tag still follows somewhere
    };
    std::array<Element, 3> elements{
        {{"head", "</head>"}, {"style", "</style>"}, {"script", "</script>"}}};
    Kept kept(text);
    for (qsizetype scan = 0;;) {
        const qsizetype open = text.indexOf('<', scan);
        if (open < 0) {
            break;
        }
        scan = open + 1;
        for (Element& element : elements) {
            const qsizetype end = open + 1 + element.name.size();
            if (!element.closable || !StartsWithIgnoringCase(text, open + 1, element.name) ||
                (end < text.size() && IsWordCharacter(text[end]))) {
                continue;
            }
            const qsizetype close = IndexIgnoringCase(text, element.closing, end);
            if (close < 0) {
                element.closable = false;
                break;
            }
            scan = close + element.closing.size();
            kept.LeaveOut(open, scan);
            break;
        }
    }
    return kept.Text();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

QByteArray VisibleText(const QByteArray& text) {
    return WithoutParts(WithoutHiddenElements(WithoutParts(text, "<!--", "-->")), "<", ">");
}

bool OnlyBlanks(QByteArrayView text) {
    for (qsizetype at = 0; at < text.size();) {
        if (IsBlank(text[at])) {
            ++at;
        } else if (text.sliced(at).startsWith("&nbsp;")) {
            at += 6;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace remote
