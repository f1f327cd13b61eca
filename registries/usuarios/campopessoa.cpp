#include "registries/usuarios/campopessoa.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include "core/dados/sessao.h"
#include "core/look/maiusculas.h"
#include "core/ui/guarda.h"
#include "registries/dados/cadastrousuarios.h"

namespace {
// F2 in the name edit opens the picker.
class TeclaPicker : public QObject {
 public:
  TeclaPicker(std::function<void()> abre, QObject* pai) : QObject(pai), abre_(std::move(abre)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F2)
      return QObject::eventFilter(o, e);
    Guarda(abre_, TextoErro::Relatorio());
    return true;
  }

 private:
  std::function<void()> abre_;
};
}  // namespace

CampoPessoa::CampoPessoa(std::function<void()> abrePicker)
    : CampoCadastro(DefCampo{.controle = QStringLiteral("edPessoa"),
                             .coluna = QStringLiteral("IDPESSOA"),
                             .rotulo = QStringLiteral("Pessoa:"),
                             .obrigatorio = QStringLiteral("PESSOA")}),
      abre_(std::move(abrePicker)) {}

QWidget* CampoPessoa::CriaControle(QWidget* pai) {
  if (painel_) return painel_;
  painel_ = new QWidget(pai);
  painel_->setObjectName(QStringLiteral("pnPessoa"));
  auto* l = new QHBoxLayout(painel_);
  l->setContentsMargins(0, 0, 0, 0);
  codigo_ = new QLineEdit(painel_);
  codigo_->setObjectName(QStringLiteral("dbedPessoa"));
  codigo_->setEnabled(false);
  codigo_->setMaximumWidth(90);
  nome_ = new QLineEdit(painel_);
  Prepara(nome_);
  ForcaMaiusculas(nome_);
  nome_->setMaximumWidth(440);
  nome_->setToolTip(QStringLiteral("Tecle F2 para pesquisar"));
  botao_ = new QToolButton(painel_);
  botao_->setObjectName(QStringLiteral("btnPesquisaPessoa"));
  botao_->setIcon(painel_->style()->standardIcon(QStyle::SP_FileDialogContentsView));
  botao_->setFocusPolicy(Qt::NoFocus);
  l->addWidget(codigo_);
  l->addWidget(nome_, 1);
  l->addWidget(botao_);
  nome_->installEventFilter(new TeclaPicker(abre_, nome_));
  ConectaGuardado(botao_, &QToolButton::clicked, painel_, [this] { abre_(); }, TextoErro::Relatorio());
  return painel_;
}

QWidget* CampoPessoa::foco() const { return nome_; }
bool CampoPessoa::Vazio() const { return codigo_->text().trimmed().isEmpty(); }

void CampoPessoa::Define(const QString& codigo, const QString& nome) {
  codigo_->setText(codigo);
  nome_->setText(nome);
}

void CampoPessoa::Mostra(const QVariant& valor) {
  if (valor.isNull()) {
    Define(QString(), QString());
    return;
  }
  Define(QString::number(valor.toLongLong()), NomePessoa(SessaoAtual().db(), valor));
}

QVariant CampoPessoa::Valor() const {
  bool ok = false;
  const qlonglong n = codigo_->text().trimmed().toLongLong(&ok);
  return ok ? QVariant(n) : QVariant();
}
