/*
 * Book and text field are looked up on each call, so a note is added only while both exist, and
 * blank text stays in the field.
 */
#include "notebook/NoteInputController.h"
#include "host/Engine.h"
#include "notebook/NewMemoryBook.h"
#include "ui/TextField.h"

namespace NewMemorySystem {

NoteInputController::NoteInputController(QObject* parent)
    : Host::Component(parent) {}

void NoteInputController::AddNote() {
    Ui::TextField* adapter = field ? Ui::TextField::OnItem(field) : nullptr;
    auto* book = Host()->FindObjectOfType<NewMemoryBook>();
    if (!adapter || !book)
        return;
    const QString text = adapter->Text();
    if (text.trimmed().isEmpty())
        return;
    // The text goes in as typed; the trim above only tests for blank input.
    book->AddPlayerInput(text);
    adapter->SetText(QString());
}

} // namespace NewMemorySystem
