#pragma once

// The words of a server's exception document, read without anything else of a reply.

#include <QByteArray>
#include <QString>

namespace remote {

// The texts of the ServiceException (WMS) or ExceptionText (OWS) elements of an exception
// document, one per line; empty when the reply is not such a document. Only the start of a long
// reply is read: a message never shows more.
QString ServiceExceptionText(const QByteArray& reply);

}  // namespace remote
