#pragma once
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPagedPaintDevice>
#include <QString>

#include "core/reports/modelo.h"

class QIODevice;
class QPainter;

// A prepared report: its pages as lists of things to draw, in template units
// (96 per inch) from the paper's top-left corner. Drawn the same way on the
// preview, a PDF file and a printer.
namespace rel {

struct ItemPagina {
  enum class Tipo { Texto, Linha, Retangulo, Imagem };
  Tipo tipo = Tipo::Texto;
  QRectF ret;
  QLineF linha;
  Moldura moldura;
  QColor fundo;
  // Texto
  QString texto;
  QFont fonte;
  QColor corFonte;
  int flags = 0;  // Qt alignment and word-wrap flags
  double margemX = 0, margemY = 0;
  // Imagem
  QImage imagem;
  bool manterProporcao = true, centralizar = false, esticar = true;
};

struct PaginaPronta {
  QSizeF papelMm;
  QList<ItemPagina> itens;
};

struct RelatorioPronto {
  QString titulo;
  QList<PaginaPronta> paginas;
};

// Draws one page on a painter whose device has the given resolution (dots per inch).
void DesenhaPagina(QPainter& p, const PaginaPronta& pagina, double dpi);
// The page as a picture at the given resolution (preview).
QImage ImagemPagina(const PaginaPronta& pagina, double dpi);
// Writes every page to a PDF writer or a printer (pages numbered from 1; 0 = all).
void EscreveDispositivo(const RelatorioPronto& r, QPagedPaintDevice& dev, int de = 0, int ate = 0);
// Writes a PDF file. Throws ErroRelatorio when it cannot be written.
void EscrevePdf(const RelatorioPronto& r, const QString& arquivo);
void EscrevePdf(const RelatorioPronto& r, QIODevice* saida);

// Text measures in template units, as the layout needs them.
double AlturaTexto(const QString& texto, const QFont& fonte, double largura, int flags);

}  // namespace rel
