#include "core/dialogobusca/modelobusca.h"

#include <QBrush>
#include <QColor>

#include "core/dados/utils/formatos.h"

namespace {

// The decimals of a display format ("#,###0.000" shows three).
int casasDoFormato(const QString& formato) {
  const int ponto = formato.lastIndexOf(QLatin1Char('.'));
  return ponto < 0 ? 0 : int(formato.size()) - ponto - 1;
}

// A CPF for a private person ('F'), a CNPJ for any other row.
QString cpfCnpj(const Row& linha, const QString& campo) {
  const QString digitos = SoNumeros(linha.str(campo));
  if (digitos.isEmpty()) return QString();
  const bool fisica = linha.str(QStringLiteral("PESSOAFISICAJURIDICA")).trimmed() == QLatin1String("F");
  return AplicaMascara(fisica ? QStringLiteral("999.999.999\\-99;0;_") : QStringLiteral("99.999.999\\/9999\\-99;0;_"),
                       digitos);
}

bool mesmasColunas(const QList<ColunaLista>& a, const QList<ColunaLista>& b) {
  if (a.size() != b.size()) return false;
  for (int i = 0; i < a.size(); ++i)
    if (a[i].campo != b[i].campo || a[i].tipo != b[i].tipo) return false;
  return true;
}

}  // namespace

ModeloBusca::ModeloBusca(QObject* parent) : ModeloLinhas({}, parent) {}

void ModeloBusca::DefineApresentacao(ApresentacaoBusca apresentacao) { apresentacao_ = std::move(apresentacao); }

const AjusteColuna* ModeloBusca::ajuste(const QString& campo) const {
  for (const AjusteColuna& a : apresentacao_.colunas)
    if (a.campo == campo) return &a;
  return nullptr;
}

bool ModeloBusca::Carrega(QList<Row> linhas) {
  if (linhas.isEmpty()) {
    DefineLinhas({});
    return false;
  }
  QList<ColunaLista> novas = ColunasDasLinhas(linhas);
  for (ColunaLista& c : novas) {
    const AjusteColuna* a = ajuste(c.campo);
    if (!a) continue;
    if (!a->titulo.isEmpty()) c.titulo = a->titulo;
    if (!a->formato.isEmpty()) c.casas = casasDoFormato(a->formato);
    c.largura = a->largura;
    c.visivel = !a->oculta;
  }
  if (mesmasColunas(novas, colunas())) {
    DefineLinhas(std::move(linhas));
    return false;
  }
  DefineColunas(std::move(novas), std::move(linhas));
  return true;
}

QString ModeloBusca::Exibicao(int linha, const QString& campo) const {
  for (int c = 0; c < colunas().size(); ++c)
    if (colunas().at(c).campo == campo) return data(index(linha, c)).toString();
  return this->linha(linha).str(campo);
}

QVariant ModeloBusca::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  const Row& l = linha(index.row());
  if (role == PapelSintetica) {
    const QString incide = QStringLiteral("INCIDE");
    return apresentacao_.destacaSinteticas && l.has(incide) && !l.isNull(incide) && l.toInt(incide) == 0;
  }
  const QString& campo = colunas().at(index.column()).campo;
  const AjusteColuna* a = ajuste(campo);
  if (a && role == Qt::ForegroundRole && a->corFonte >= 0) return QBrush(QColor::fromRgb(QRgb(a->corFonte)));
  if (a && role == Qt::DisplayRole && a->mascara != MascaraColuna::Nenhuma && l.has(campo)) {
    if (a->mascara == MascaraColuna::CpfCnpj) return cpfCnpj(l, campo);
    return FormataFone(l.str(campo));
  }
  return ModeloLinhas::data(index, role);
}

void DelegadoBusca::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(opcao, index);
  if (!index.data(ModeloBusca::PapelSintetica).toBool()) return;
  opcao->font.setBold(true);
  opcao->font.setItalic(true);
}
