#pragma once

class QWidget;

// Brings a window to the front at the request of a later start: a minimised window is restored
// to the state it had (a maximised one stays maximised), shown, raised and activated.
void BringForward(QWidget& window);
