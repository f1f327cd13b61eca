#include "core/reports/paginas.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace rel {
namespace {

constexpr double kUnidadesPorPolegada = 96.0;

QRectF Escala(const QRectF& r, double k) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); }

QPen Caneta(const Moldura& m, double k) {
  QPen p(m.cor, std::max(m.largura * k, 1.0), m.estilo);
  p.setCapStyle(Qt::FlatCap);
  return p;
}

void DesenhaMoldura(QPainter& p, const QRectF& r, const Moldura& m, double k) {
  if (!m.lados) return;
  p.setPen(Caneta(m, k));
  if (m.lados & 1) p.drawLine(r.topLeft(), r.bottomLeft());
  if (m.lados & 2) p.drawLine(r.topRight(), r.bottomRight());
  if (m.lados & 4) p.drawLine(r.topLeft(), r.topRight());
  if (m.lados & 8) p.drawLine(r.bottomLeft(), r.bottomRight());
}

// A picture fills its place (keeping its proportions when asked) or keeps its
// own size, one picture pixel to one template unit.
void DesenhaImagem(QPainter& p, const QRectF& r, const ItemPagina& it, double k) {
  if (it.imagem.isNull()) return;
  QSizeF tam = QSizeF(it.imagem.size()) * k;
  if (it.esticar) tam.scale(r.size(), it.manterProporcao ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
  QRectF alvo(r.topLeft(), tam);
  if (it.centralizar) alvo.moveCenter(r.center());
  p.save();
  p.setClipRect(r);
  p.drawImage(alvo, it.imagem);
  p.restore();
}

QPageLayout Layout(const QSizeF& papelMm) {
  const bool paisagem = papelMm.width() > papelMm.height();
  const QSizeF retrato = paisagem ? papelMm.transposed() : papelMm;
  return QPageLayout(QPageSize(retrato, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                     paisagem ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// The device that text is measured on: 96 dots per inch, so its pixels are template units.
const QImage& DispositivoMedida() {
  static QImage img = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(qRound(kUnidadesPorPolegada / 0.0254));
    i.setDotsPerMeterY(qRound(kUnidadesPorPolegada / 0.0254));
    return i;
  }();
  return img;
}

}  // namespace

void DesenhaPagina(QPainter& p, const PaginaPronta& pagina, double dpi) {
  const double k = dpi / kUnidadesPorPolegada;
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  for (const ItemPagina& it : pagina.itens) {
    const QRectF r = Escala(it.ret, k);
    switch (it.tipo) {
      case ItemPagina::Tipo::Texto: {
        if (it.fundo.isValid()) p.fillRect(r, it.fundo);
        p.save();
        p.setClipRect(r);
        p.setFont(it.fonte);
        p.setPen(it.corFonte);
        p.drawText(r.adjusted(it.margemX * k, it.margemY * k, -it.margemX * k, -it.margemY * k), it.flags, it.texto);
        p.restore();
        DesenhaMoldura(p, r, it.moldura, k);
        break;
      }
      case ItemPagina::Tipo::Linha:
        p.setPen(Caneta(it.moldura, k));
        p.drawLine(QLineF(it.linha.p1() * k, it.linha.p2() * k));
        break;
      case ItemPagina::Tipo::Retangulo:
        if (it.fundo.isValid()) p.fillRect(r, it.fundo);
        p.setPen(Caneta(it.moldura, k));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        break;
      case ItemPagina::Tipo::Imagem:
        if (it.fundo.isValid()) p.fillRect(r, it.fundo);
        DesenhaImagem(p, r, it, k);
        DesenhaMoldura(p, r, it.moldura, k);
        break;
    }
  }
}

QImage ImagemPagina(const PaginaPronta& pagina, double dpi) {
  const QSize tam(qRound(pagina.papelMm.width() / 25.4 * dpi), qRound(pagina.papelMm.height() / 25.4 * dpi));
  QImage img(tam, QImage::Format_RGB32);
  img.setDotsPerMeterX(qRound(dpi / 0.0254));
  img.setDotsPerMeterY(qRound(dpi / 0.0254));
  img.fill(Qt::white);
  QPainter p(&img);
  DesenhaPagina(p, pagina, img.logicalDpiY());
  return img;
}

void EscreveDispositivo(const RelatorioPronto& r, QPagedPaintDevice& dev, int de, int ate) {
  if (de < 1) de = 1;
  if (ate < 1 || ate > r.paginas.size()) ate = int(r.paginas.size());
  if (de > ate) return;
  dev.setPageLayout(Layout(r.paginas[de - 1].papelMm));
  QPainter p;
  if (!p.begin(&dev)) throw ErroRelatorio(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
  for (int i = de; i <= ate; ++i) {
    const PaginaPronta& pag = r.paginas[i - 1];
    if (i > de) {
      dev.setPageLayout(Layout(pag.papelMm));
      dev.newPage();
    }
    DesenhaPagina(p, pag, dev.logicalDpiY());
  }
  p.end();
}

void EscrevePdf(const RelatorioPronto& r, QIODevice* saida) {
  QPdfWriter w(saida);
  w.setResolution(600);
  w.setTitle(r.titulo);
  w.setCreator(QStringLiteral("Trelix"));
  if (r.paginas.isEmpty()) {
    QPainter p(&w);  // one blank page: a PDF needs at least one
    return;
  }
  EscreveDispositivo(r, w);
}

void EscrevePdf(const RelatorioPronto& r, const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw ErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\".").arg(arquivo), f.errorString());
  EscrevePdf(r, &f);
  if (f.error() != QFileDevice::NoError)
    throw ErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\".").arg(arquivo), f.errorString());
}

double AlturaTexto(const QString& texto, const QFont& fonte, double largura, int flags) {
  const QFontMetricsF fm(fonte, &DispositivoMedida());
  return fm.boundingRect(QRectF(0, 0, std::max(largura, 1.0), 1e6), flags, texto).height();
}

}  // namespace rel
