#include "platform/ui/TarvoBotao.h"

#include <QIcon>

namespace zov::platform {

TarvoBotao::TarvoBotao(QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, &TarvoBotao::Click);
}

void TarvoBotao::Picture(const QPixmap& figura) {
    picture_ = figura;
    AtualizaIcone();
}

void TarvoBotao::Picture2(const QPixmap& figura) {
    picture2_ = figura;
    AtualizaIcone();
}

void TarvoBotao::AtualizaIcone() {
    QIcon icone(picture_);
    if (!picture2_.isNull()) icone.addPixmap(picture2_, QIcon::Disabled);
    setIcon(icone);
    if (!picture_.isNull()) setIconSize(picture_.size());
}

} // namespace zov::platform
