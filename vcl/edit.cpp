/*
 * Puts a QLineEdit behind TEdit and copies Text() into it.
 */
#include "vcl/edit.h"

#include <QLineEdit>

namespace vcl {

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner, new QLineEdit) {}

void TEdit::Apply(unsigned what) {
    TCustomEdit::Apply(what);
    auto* edit = static_cast<QLineEdit*>(Widget());
    const QString text = QString::fromStdString(Text());
    // Equal text is skipped because setText would reset the cursor, selection and undo history.
    if ((what & kContent) && edit->text() != text) edit->setText(text);
}

}  // namespace vcl
