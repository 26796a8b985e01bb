#pragma once

// The text a reader sees of an HTML or XML answer, found in time linear in the answer's length
// (an answer of megabytes of unclosed markup must not hold anything for minutes). The answer is
// read as bytes: the markup is ASCII in UTF-8 and in the single-byte code pages alike.

#include <QByteArray>
#include <QByteArrayView>

namespace remote {

// `text` without, in this order: its comments ("<!--" to the next "-->"), its head, style and
// script elements (from "<head", "<style" or "<script" to the next closing tag of the same name,
// letter case ignored), and its tags ("<" to the next ">"). Markup that is never closed stays as
// it stands.
QByteArray VisibleText(const QByteArray& text);

// Whether `text` holds only blanks (space, tab, line breaks) and "&nbsp;".
bool OnlyBlanks(QByteArrayView text);

}  // namespace remote
