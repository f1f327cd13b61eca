#include "core/mensagem.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/apppaths.h"

int iMsgRetorno = 2;
int iMsgConfirmacao = 0;
QString sMsgTexto;
QString sMsgUsuario;
int iMsgInteiro = 0;
Money cMsgValor;

namespace {
RoteiroMensagens* roteiro = nullptr;
bool ultimaFoiSim = false;

bool ehPergunta(eMSG t) { return t == MSG_CONF || t == CONF_OTHER; }
}  // namespace

void DefineRoteiroMensagens(RoteiroMensagens* r) { roteiro = r; }

bool RespondeuSim() { return ultimaFoiSim; }

void GravaLog(const QString& tipo, const QString& descricao, const QString& erro) {
  QDir pasta(CaminhoPrograma(QStringLiteral("log")));
  if (!pasta.exists() && !QDir().mkpath(pasta.path())) return;
  const QDateTime agora = QDateTime::currentDateTime();
  QFile f(pasta.filePath(agora.date().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".trelix")));
  if (!f.open(QIODevice::Append)) return;
  const QString linha = QStringLiteral("| evento: %1 tipo: %2 descricao: %3 erro: %4 |\r\n")
                            .arg(agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), tipo, descricao, erro);
  f.write(linha.toLatin1());
}

QDialog* Mensagem(eMSG tipo, const QString& texto, const QString& titulo, const QString& detalhe, int, const QString&) {
  GravaLog(titulo, texto, detalhe);
  iMsgRetorno = 2;
  ultimaFoiSim = false;
  RespostaMensagem r;
  if (roteiro) {
    r = roteiro->responde({tipo, texto, titulo, detalhe});
  } else {
    QDialog d;
    d.setWindowTitle(titulo);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(new QLabel(texto + (detalhe.isEmpty() ? QString() : QStringLiteral("\n\n") + detalhe)));
    auto* ok = new QPushButton(ehPergunta(tipo) ? QStringLiteral("&Sim") : QStringLiteral("&Fechar"));
    l->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    r.retorno = d.exec() == QDialog::Accepted ? (ehPergunta(tipo) ? 6 : 3) : 2;
  }
  iMsgRetorno = r.retorno;
  if (ehPergunta(tipo)) {
    if (r.retorno == 6) iMsgConfirmacao = 6, ultimaFoiSim = true;
    if (r.retorno == 7) iMsgConfirmacao = 9999;
  }
  sMsgTexto = r.texto;
  sMsgUsuario = r.usuario;
  iMsgInteiro = r.inteiro;
  cMsgValor = r.valor;
  return nullptr;
}

void FechaMensagem() {}
