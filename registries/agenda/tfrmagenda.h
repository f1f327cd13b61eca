#pragma once
#include "registries/pattern/tfrmcadastrobase.h"

// The contact agenda: names with up to four phones, e-mail, address, CPF or
// CNPJ and five lines of notes (AGENDANOMES), tied to no other registry.
// Every text is kept as typed; the list finds names and cities by their
// start, in any case. No rights row governs it: every user keeps contacts,
// and only administrators delete them. Enter on the list changes the
// selected contact.
class TfrmAgenda : public TfrmCadastroBase {
  Q_OBJECT
 public:
  explicit TfrmAgenda(bool admin = false, QWidget* parent = nullptr);

 protected:
  void AjustaDireitos(DireitosCadastro& direitos) const override;
  void ImprimeDetalhes(const QVariant& chave) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  static DescricaoCadastro Descricao();
  bool admin_;
};
