#pragma once
// The .SHE skin format (docs/skin-format.md): reader, writer, and the look a
// skin gives the application (palette, font, style sheet).

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QMap>
#include <QPalette>
#include <QString>

namespace skinengine {

struct Skin {
  QString name;
  QMap<QString, QColor> colours;
  QMap<QString, int> numbers;
  QMap<QString, QString> texts;
};

// Reads a whole .SHE block. Copies everything it keeps: nothing points into
// the data afterwards. False (with a reason) for anything malformed.
bool readSkin(const char* data, qsizetype size, Skin* skin, QString* error = nullptr);
QByteArray writeSkin(const Skin& skin);

// The text form the skins are written in (resources/skins/*.skin).
bool parseSkinSource(const QByteArray& text, Skin* skin, QString* error = nullptr);

struct Look {
  QPalette palette;
  QFont font;
  QString styleSheet;
};

// Fails when a key the look needs is missing or a number is out of range.
bool makeLook(const Skin& skin, const QFont& baseFont, Look* look, QString* error = nullptr);

}  // namespace skinengine
