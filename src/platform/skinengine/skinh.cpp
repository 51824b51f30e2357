// The skin module: turns a .SHE skin into the application's palette, font
// and style sheet. Built as a loadable module that shares the process's Qt.

#include "skinh.h"

#include <QApplication>
#include <QStyle>

#include "skinformat.h"

namespace {
int lastGotAddress = 0;
int lastSize = 0;
int lastResult = -1;
int calls = 0;

int attach(const unsigned char* data, int size) {
  if (!data || size <= 0) return SkinH_NoSkin;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return SkinH_NoApplication;
  skinengine::Skin skin;
  skinengine::Look look;
  // Everything is read and checked before anything is applied: a bad skin
  // leaves the application as it was.
  if (!skinengine::readSkin(reinterpret_cast<const char*>(data), size, &skin) ||
      !skinengine::makeLook(skin, QApplication::font(), &look))
    return SkinH_BadSkin;
  // Fusion draws with the palette on every platform.
  if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 &&
      app->styleSheet().isEmpty())
    QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setPalette(look.palette);
  QApplication::setFont(look.font);
  app->setStyleSheet(look.styleSheet);
  return SkinH_Ok;
}
}  // namespace

SKINH_EXPORT int SKINH_CALL SkinH_AttachRes(const unsigned char* data, int size, const char*, int, int, int) {
  lastGotAddress = data != nullptr;
  lastSize = size;
  lastResult = attach(data, size);
  ++calls;
  return lastResult;
}

SKINH_EXPORT void SKINH_CALL SkinH_LastAttach(int* gotAddress, int* size, int* result, int* count) {
  if (gotAddress) *gotAddress = lastGotAddress;
  if (size) *size = lastSize;
  if (result) *result = lastResult;
  if (count) *count = calls;
}
