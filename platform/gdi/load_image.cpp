// LoadImageA: the program's bitmaps are BMP files embedded as Qt resources.
#include <QByteArray>
#include <QFile>
#include <QString>

#include "platform/gdi/bmp_reader.h"
#include "platform/gdi/gdi.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

}  // namespace

HANDLE LoadImageA(HINSTANCE /*instance*/, LPCSTR name, UINT type, int /*width*/, int /*height*/, UINT flags) {
  // The pictures are always loaded at their own size; the game asks for no other.
  if (type != IMAGE_BITMAP || name == nullptr) return nullptr;
  QByteArray bytes;
  if (IS_INTRESOURCE(name)) {
    if (flags & LR_LOADFROMFILE) return nullptr;
    const auto id = static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name));
    bytes = ReadAll(QStringLiteral(":/bitmaps/%1.bmp").arg(id));
  } else if (flags & LR_LOADFROMFILE) {
    bytes = ReadAll(QString::fromLocal8Bit(name));
  } else {
    const QString resource = QString::fromLatin1(name);
    bytes = ReadAll(QStringLiteral(":/bitmaps/%1.bmp").arg(resource));
    // A name in another letter case still finds its bitmap: all are stored
    // under upper-case names.
    if (bytes.isEmpty()) bytes = ReadAll(QStringLiteral(":/bitmaps/%1.bmp").arg(resource.toUpper()));
  }
  if (bytes.isEmpty()) return nullptr;
  const auto* data = reinterpret_cast<const BYTE*>(bytes.constData());
  return gdi::LoadBitmapFromBmp({data, static_cast<std::size_t>(bytes.size())});
}
