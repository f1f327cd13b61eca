#include "core/ui/escolhaarquivo.h"

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QListView>
#include <QSplitter>

void AjustaLateralArquivos(QFileDialog& dialogo) {
  auto* lateral = dialogo.findChild<QListView*>(QStringLiteral("sidebar"));
  auto* divisor = dialogo.findChild<QSplitter*>(QStringLiteral("splitter"));
  if (!lateral || !divisor || !lateral->model() || divisor->count() < 2) return;
  int largura = 0;
  const QFontMetrics fm = lateral->fontMetrics();
  for (int i = 0; i < lateral->model()->rowCount(); ++i)
    largura = qMax(largura, fm.horizontalAdvance(lateral->model()->index(i, 0).data().toString()));
  // The icon, the gaps around it and the list's frame and scroll bar.
  const int icone = lateral->iconSize().isValid() ? lateral->iconSize().width() : fm.height();
  largura += icone + 4 * lateral->spacing() + 3 * fm.averageCharWidth() + 2 * lateral->frameWidth() + 8;
  largura = qMin(largura, 360);  // the files keep the larger part of the dialog
  lateral->setMinimumWidth(largura);
  QList<int> tamanhos = divisor->sizes();
  const int total = tamanhos.value(0) + tamanhos.value(1);
  if (tamanhos.value(0) < largura && total > largura) {
    tamanhos[0] = largura;
    tamanhos[1] = total - largura;
    divisor->setSizes(tamanhos);
  }
}

namespace {

QString Escolhe(QWidget* pai, const QString& titulo, const QString& inicio, const QString& filtro, QFileDialog::AcceptMode modo) {
  QFileDialog dialogo(pai, titulo, inicio, filtro);
  dialogo.setAcceptMode(modo);
  dialogo.setFileMode(modo == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  AjustaLateralArquivos(dialogo);
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return QString();
  return dialogo.selectedFiles().constFirst();
}

}  // namespace

QString EscolheArquivoParaAbrir(QWidget* pai, const QString& titulo, const QString& inicio, const QString& filtro) {
  return Escolhe(pai, titulo, inicio, filtro, QFileDialog::AcceptOpen);
}

QString EscolheArquivoParaGravar(QWidget* pai, const QString& titulo, const QString& inicio, const QString& filtro) {
  return Escolhe(pai, titulo, inicio, filtro, QFileDialog::AcceptSave);
}
