#include "registries/pattern/camposcadastro.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "core/money.h"
#include "core/look/maiusculas.h"
#include "core/utils/textodigitado.h"
#include "core/ui/combolookup.h"

CampoCadastro::CampoCadastro(QString coluna, QString rotulo, QString nomeObrigatorio)
    : coluna_(coluna.toUpper()), rotulo_(std::move(rotulo)), nomeObrigatorio_(std::move(nomeObrigatorio)) {}

// ---- CampoEdicao

CampoEdicao::CampoEdicao(QString nomeControle, QString coluna, QString rotulo, QString nomeObrigatorio, int tamanho,
                         int largura)
    : CampoCadastro(std::move(coluna), std::move(rotulo), std::move(nomeObrigatorio)),
      nomeControle_(std::move(nomeControle)),
      tamanho_(tamanho),
      largura_(largura) {}

QWidget* CampoEdicao::CriaControle(QWidget* pai) {
  if (!edit_) {
    edit_ = new QLineEdit(pai);
    edit_->setObjectName(nomeControle_);
    edit_->setMaxLength(tamanho_);
    edit_->setMaximumWidth(largura_);
    ForcaMaiusculas(edit_);
  }
  return edit_;
}

QWidget* CampoEdicao::controle() const { return edit_; }
bool CampoEdicao::Vazio() const { return edit_->text().isEmpty(); }

// ---- CampoTexto

CampoTexto::CampoTexto(QString nomeControle, QString coluna, QString rotulo, QString nomeObrigatorio, int tamanho)
    : CampoEdicao(std::move(nomeControle), std::move(coluna), std::move(rotulo), std::move(nomeObrigatorio), tamanho, 560) {}

QString CampoTexto::Invalido() const { return RecusaCaracteres(NomeMensagem(), edit_->text()); }

void CampoTexto::Mostra(const QVariant& valor) { edit_->setText(valor.isNull() ? QString() : valor.toString()); }
QVariant CampoTexto::Valor() const { return edit_->text().isEmpty() ? QVariant() : QVariant(edit_->text()); }

// ---- CampoDecimal

CampoDecimal::CampoDecimal(QString nomeControle, QString coluna, QString rotulo, QString nomeObrigatorio, int casas)
    : CampoEdicao(std::move(nomeControle), std::move(coluna), std::move(rotulo), std::move(nomeObrigatorio), 30, 160),
      casas_(casas) {}

QWidget* CampoDecimal::CriaControle(QWidget* pai) {
  CampoEdicao::CriaControle(pai);
  edit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return edit_;
}

QString CampoDecimal::Invalido() const {
  if (Vazio()) return QString();
  bool ok = false;
  Money::parseBr(edit_->text(), &ok);
  if (!ok) return QStringLiteral("O campo %1 deve ser um número (por exemplo 12,50)!").arg(NomeMensagem());
  return QString();
}

void CampoDecimal::Mostra(const QVariant& valor) {
  edit_->setText(valor.isNull() ? QString() : Money::fromVariant(valor).toBr(casas_, false));
}

QVariant CampoDecimal::Valor() const {
  if (Vazio()) return QVariant();
  bool ok = false;
  const Money m = Money::parseBr(edit_->text(), &ok);
  return ok ? QVariant::fromValue(m.round(casas_)) : QVariant();
}

// ---- CampoOpcoes

CampoOpcoes::CampoOpcoes(QString nomeControle, QString coluna, QString titulo, QString nomeObrigatorio,
                         QList<QPair<QString, QString>> opcoes)
    : CampoCadastro(std::move(coluna), std::move(titulo), std::move(nomeObrigatorio)),
      nomeControle_(std::move(nomeControle)),
      opcoes_(std::move(opcoes)) {}

QWidget* CampoOpcoes::CriaControle(QWidget* pai) {
  if (!grupo_) {
    grupo_ = new QGroupBox(rotulo(), pai);
    grupo_->setObjectName(nomeControle_);
    grupo_->setFocusPolicy(Qt::StrongFocus);
    grupo_->setMaximumWidth(560);
    auto* l = new QHBoxLayout(grupo_);
    botoes_ = new QButtonGroup(grupo_);
    for (int i = 0; i < opcoes_.size(); ++i) {
      auto* b = new QRadioButton(opcoes_[i].first, grupo_);
      botoes_->addButton(b, i);
      l->addWidget(b);
    }
    l->addStretch();
  }
  return grupo_;
}

QWidget* CampoOpcoes::controle() const { return grupo_; }
bool CampoOpcoes::Vazio() const { return botoes_->checkedId() < 0; }

void CampoOpcoes::Mostra(const QVariant& valor) {
  const QString v = valor.isNull() ? QString() : valor.toString().trimmed();
  // A group that allows no empty choice cannot uncheck its button: lift that while clearing.
  botoes_->setExclusive(false);
  for (int i = 0; i < opcoes_.size(); ++i) botoes_->button(i)->setChecked(!v.isEmpty() && opcoes_[i].second == v);
  botoes_->setExclusive(true);
}

QVariant CampoOpcoes::Valor() const {
  const int i = botoes_->checkedId();
  return i < 0 ? QVariant() : QVariant(opcoes_[i].second);
}

// ---- CampoLista

CampoLista::CampoLista(QString nomeControle, QString coluna, QString rotulo, QString nomeObrigatorio, FonteLista fonte)
    : CampoCadastro(std::move(coluna), std::move(rotulo), std::move(nomeObrigatorio)),
      nomeControle_(std::move(nomeControle)),
      fonte_(std::move(fonte)) {}

QWidget* CampoLista::CriaControle(QWidget* pai) {
  if (!combo_) {
    combo_ = new ComboLookup(pai);
    combo_->setObjectName(nomeControle_);
    combo_->setMinimumWidth(260);
    combo_->setMaximumWidth(560);
  }
  return combo_;
}

QWidget* CampoLista::controle() const { return combo_; }
bool CampoLista::Vazio() const { return !combo_->escolhido(); }

void CampoLista::Mostra(const QVariant& valor) { combo_->defineChave(valor.isNull() ? -1 : valor.toInt()); }

QVariant CampoLista::Valor() const { return Vazio() ? QVariant() : QVariant(combo_->chave()); }

void CampoLista::Recarrega(Database& db) { combo_->carrega(fonte_(db)); }
