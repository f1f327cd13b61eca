#pragma once
#include <QByteArray>
#include <QString>

#include "registries/pattern/camposcadastro.h"

class CampoData;
class QLabel;
class QPlainTextEdit;
class QTimeEdit;
class QToolButton;

// Date column, typed dd/MM/yyyy and stored as a date (never as text). An
// empty field stores null unless the field is required.
class CampoDataCadastro : public CampoCadastro {
 public:
  explicit CampoDataCadastro(DefCampo def);
  QWidget* CriaControle(QWidget* pai) override;
  QWidget* controle() const override;
  CampoData* campoData() const { return data_; }
  bool Vazio() const override;
  QString Invalido() const override;
  void Mostra(const QVariant& valor) override;
  QVariant Valor() const override;  // QDate, or null

 private:
  CampoData* data_ = nullptr;
};

// Time column (hours and minutes). It always holds a time: a null column
// shows 00:00.
class CampoHora : public CampoCadastro {
 public:
  explicit CampoHora(DefCampo def);
  QWidget* CriaControle(QWidget* pai) override;
  QWidget* controle() const override;
  QTimeEdit* hora() const { return hora_; }
  bool Vazio() const override { return false; }
  void Mostra(const QVariant& valor) override;
  QVariant Valor() const override;  // QTime

 private:
  QTimeEdit* hora_ = nullptr;
};

// Multi-line text; upper case unless the definition keeps the case. Enter
// breaks the line, as in every memo of the system.
class CampoMemo : public CampoCadastro {
 public:
  explicit CampoMemo(DefCampo def);
  QWidget* CriaControle(QWidget* pai) override;
  QWidget* controle() const override;
  QPlainTextEdit* memo() const { return memo_; }
  bool Vazio() const override;
  QString Invalido() const override;
  void Mostra(const QVariant& valor) override;
  QVariant Valor() const override;

 private:
  QPlainTextEdit* memo_ = nullptr;
};

// A PNG picture kept in a blob column: shown scaled, chosen from a file
// ("Procurar") or removed ("Limpar"). A file that is not a PNG picture is
// refused with a message and changes nothing.
class CampoImagem : public CampoCadastro {
 public:
  explicit CampoImagem(DefCampo def);
  QWidget* CriaControle(QWidget* pai) override;
  QWidget* controle() const override;
  QLabel* figura() const { return figura_; }
  bool Vazio() const override { return png_.isEmpty(); }
  void Mostra(const QVariant& valor) override;
  QVariant Valor() const override;  // the PNG bytes, or null
  // Loads a picture file; throws std::runtime_error when it is not a PNG.
  void CarregaArquivo(const QString& caminho);

 private:
  void Exibe();
  QWidget* painel_ = nullptr;
  QLabel* figura_ = nullptr;
  QToolButton *procurar_ = nullptr, *limpar_ = nullptr;
  QByteArray png_;
};
