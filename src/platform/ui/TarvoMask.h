#pragma once

#include <QLineEdit>

namespace zov::platform {

// The masked edit box, as the report windows use it for dates: a line edit with a digit
// mask such as "99/99/9999" ("9" a digit, "#" a digit or blank, every other character written by
// the box itself). Text is what was typed with the mask's characters, or the empty text when
// nothing was typed.
class TarvoMask : public QLineEdit {
    Q_OBJECT

public:
    explicit TarvoMask(QWidget* parent = nullptr);

    QString Mask() const { return mask_; }
    void Mask(const QString& mascara);

    QString Text() const;
    void Text(const QString& texto);

private:
    QString mask_;
};

} // namespace zov::platform
