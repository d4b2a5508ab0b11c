<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>asserv::Accessibility</name>
    <message>
        <source>Aucune réponse tracée.</source>
        <translation>No response plotted.</translation>
    </message>
    <message>
        <source>Consigne %1 %2, valeur finale %3.</source>
        <translation>Setpoint %1 %2, final value %3.</translation>
    </message>
    <message>
        <source> Valeurs caractéristiques : %1.</source>
        <translation> Characteristic values: %1.</translation>
    </message>
    <message>
        <source>Repères du premier ordre</source>
        <translation>First-order markers</translation>
    </message>
    <message>
        <source>Repères du second ordre</source>
        <translation>Second-order markers</translation>
    </message>
    <message>
        <source>Affiche sur le graphique et dans un tableau les valeurs caractéristiques du dernier tracé</source>
        <translation>Shows the characteristic values of the last plot on the chart and in a table</translation>
    </message>
    <message>
        <source>Valeurs caractéristiques du premier ordre</source>
        <translation>First-order characteristic values</translation>
    </message>
    <message>
        <source>Valeurs caractéristiques du second ordre</source>
        <translation>Second-order characteristic values</translation>
    </message>
    <message>
        <source>Superposer les tracés du premier ordre</source>
        <translation>Overlay the first-order plots</translation>
    </message>
    <message>
        <source>Superposer les tracés du second ordre</source>
        <translation>Overlay the second-order plots</translation>
    </message>
    <message>
        <source>Garde sur le graphique les cinq tracés précédents</source>
        <translation>Keeps the five previous plots on the chart</translation>
    </message>
    <message>
        <source>Effacer les tracés gardés du premier ordre</source>
        <translation>Clear the kept first-order plots</translation>
    </message>
    <message>
        <source>Effacer les tracés gardés du second ordre</source>
        <translation>Clear the kept second-order plots</translation>
    </message>
    <message>
        <source>Pages de l&apos;étude</source>
        <translation>Study pages</translation>
    </message>
    <message>
        <source>Présentation, système premier ordre, système second ordre</source>
        <translation>Overview, first-order system, second-order system</translation>
    </message>
    <message>
        <source>Schémas des chaînes</source>
        <translation>Loop diagrams</translation>
    </message>
    <message>
        <source>Schéma de la chaîne du premier ordre</source>
        <translation>Diagram of the first-order loop</translation>
    </message>
    <message>
        <source>Hélice entraînée par un moteur à travers un réducteur ; un capteur mesure sa vitesse angulaire.</source>
        <translation>Propeller driven by a motor through a gearbox; a sensor measures its angular speed.</translation>
    </message>
    <message>
        <source>Schéma de la chaîne du second ordre</source>
        <translation>Diagram of the second-order loop</translation>
    </message>
    <message>
        <source>Spot entraîné par un moteur à travers un réducteur ; un capteur mesure son angle de rotation.</source>
        <translation>Spotlight driven by a motor through a gearbox; a sensor measures its angle of rotation.</translation>
    </message>
</context>
<context>
    <name>asserv::Analysis</name>
    <message>
        <source>La constante de temps %1 n&apos;est pas encore réglée : déplacez le curseur « Taux » de la page.</source>
        <translation>The time constant %1 is not set yet: move the page&apos;s &quot;Tau&quot; slider.</translation>
    </message>
    <message>
        <source>Le coefficient d&apos;amortissement ζ n&apos;est pas encore réglé : déplacez le curseur « Coef d&apos;amortissement » de la page.</source>
        <translation>The damping ratio ζ is not set yet: move the page&apos;s &quot;Damping ratio&quot; slider.</translation>
    </message>
    <message>
        <source>Gain nul (K = 0) : %1. Réglez le curseur « Gain » de la page sur une valeur non nulle.</source>
        <translation>Zero gain (K = 0): %1. Set the page&apos;s &quot;Gain&quot; slider to a non-zero value.</translation>
    </message>
    <message>
        <source>%1 non réglé</source>
        <translation>%1 not set</translation>
    </message>
    <message>
        <source>Système premier ordre : K = %1 ; %2</source>
        <translation>First-order system: K = %1; %2</translation>
    </message>
    <message>
        <source>, 1/τ = %1 rad/s</source>
        <translation>, 1/τ = %1 rad/s</translation>
    </message>
    <message>
        <source>ζ non réglé</source>
        <translation>ζ not set</translation>
    </message>
    <message>
        <source>Système second ordre : K = %1 ; %2 ; %3</source>
        <translation>Second-order system: K = %1; %2; %3</translation>
    </message>
    <message>
        <source>, ω0 = 1/τ2 = %1 rad/s</source>
        <translation>, ω0 = 1/τ2 = %1 rad/s</translation>
    </message>
    <message>
        <source>Pôles du système premier ordre</source>
        <translation>Poles of the first-order system</translation>
    </message>
    <message>
        <source>Pôles du système second ordre</source>
        <translation>Poles of the second-order system</translation>
    </message>
    <message>
        <source>Pôles en boucle fermée dans le plan complexe</source>
        <translation>Closed-loop poles in the complex plane</translation>
    </message>
    <message>
        <source>Partie réelle (rad/s)</source>
        <translation>Real part (rad/s)</translation>
    </message>
    <message>
        <source>Partie imaginaire (rad/s)</source>
        <translation>Imaginary part (rad/s)</translation>
    </message>
    <message>
        <source>Pôle : p = −1/τ = %1 rad/s (τ = %2 s) : un seul pôle, réel, la réponse ne dépasse pas sa valeur finale.</source>
        <translation>Pole: p = −1/τ = %1 rad/s (τ = %2 s): a single real pole, the response does not overshoot its final value.</translation>
    </message>
    <message>
        <source>Pôles : p1 = %1 + %2 j et p2 = %1 − %2 j rad/s, sur le cercle de rayon ω0 = %3 rad/s et la droite d&apos;amortissement ζ = %4 (cos θ = ζ, θ = %5° depuis l&apos;axe réel négatif).</source>
        <translation>Poles: p1 = %1 + %2 j and p2 = %1 − %2 j rad/s, on the circle of radius ω0 = %3 rad/s and the damping line ζ = %4 (cos θ = ζ, θ = %5° from the negative real axis).</translation>
    </message>
    <message>
        <source>Pôles réels : p1 = %1 rad/s et p2 = %2 rad/s (ζ = %3 ≥ 1).</source>
        <translation>Real poles: p1 = %1 rad/s and p2 = %2 rad/s (ζ = %3 ≥ 1).</translation>
    </message>
    <message>
        <source>partie réelle (rad/s),partie imaginaire (rad/s)
</source>
        <translation>real part (rad/s),imaginary part (rad/s)
</translation>
    </message>
    <message>
        <source>poles-premier-ordre</source>
        <translation>poles-first-order</translation>
    </message>
    <message>
        <source>poles-second-ordre</source>
        <translation>poles-second-order</translation>
    </message>
    <message>
        <source>Diagramme de Bode du système premier ordre</source>
        <translation>Bode plot of the first-order system</translation>
    </message>
    <message>
        <source>Diagramme de Bode du système second ordre</source>
        <translation>Bode plot of the second-order system</translation>
    </message>
    <message>
        <source>Diagramme de Bode : gain</source>
        <translation>Bode plot: gain</translation>
    </message>
    <message>
        <source>Gain (dB)</source>
        <translation>Gain (dB)</translation>
    </message>
    <message>
        <source>Diagramme de Bode : phase</source>
        <translation>Bode plot: phase</translation>
    </message>
    <message>
        <source>Phase (°)</source>
        <translation>Phase (°)</translation>
    </message>
    <message>
        <source>le gain en décibels n&apos;est pas défini</source>
        <translation>the gain in decibels is not defined</translation>
    </message>
    <message>
        <source>ω à −3 dB = %1 rad/s</source>
        <translation>ω at −3 dB = %1 rad/s</translation>
    </message>
    <message>
        <source>%1° à %2</source>
        <translation>%1° at %2</translation>
    </message>
    <message>
        <source>Gain statique 20·log K = %1 dB ; cassure %2 = %3 rad/s (%4 dB, %5°) ; bande passante à −3 dB : %6 rad/s</source>
        <translation>Static gain 20·log K = %1 dB; corner %2 = %3 rad/s (%4 dB, %5°); −3 dB bandwidth: %6 rad/s</translation>
    </message>
    <message>
        <source> ; résonance à ωr = %1 rad/s, pic de %2 dB (%3 dB au-dessus du gain statique)</source>
        <translation>; resonance at ωr = %1 rad/s, peak of %2 dB (%3 dB above the static gain)</translation>
    </message>
    <message>
        <source> ; pas de résonance (ζ ≥ 1/√2)</source>
        <translation>; no resonance (ζ ≥ 1/√2)</translation>
    </message>
    <message>
        <source>. Asymptotes en tirets.</source>
        <translation>. Asymptotes dashed.</translation>
    </message>
    <message>
        <source>pulsation (rad/s),gain (dB),phase (degrés)
</source>
        <translation>angular frequency (rad/s),gain (dB),phase (degrees)
</translation>
    </message>
    <message>
        <source>bode-premier-ordre</source>
        <translation>bode-first-order</translation>
    </message>
    <message>
        <source>bode-second-ordre</source>
        <translation>bode-second-order</translation>
    </message>
    <message>
        <source>Abaques du système second ordre</source>
        <translation>Charts of the second-order system</translation>
    </message>
    <message>
        <source>Temps de réponse réduit tr5%·ω0 en fonction de ζ</source>
        <translation>Reduced response time t5%·ω0 against ζ</translation>
    </message>
    <message>
        <source>ζ (coefficient d&apos;amortissement)</source>
        <translation>ζ (damping ratio)</translation>
    </message>
    <message>
        <source>tr5%·ω0</source>
        <translation>t5%·ω0</translation>
    </message>
    <message>
        <source>Premier dépassement D1 en fonction de ζ</source>
        <translation>First overshoot D1 against ζ</translation>
    </message>
    <message>
        <source>Réponse la plus rapide juste au-dessus de ζ = %1 : tr5%·ω0 = %2.</source>
        <translation>Fastest response just above ζ = %1: t5%·ω0 = %2.</translation>
    </message>
    <message>
        <source> Le point de la page sera alors marqué. </source>
        <translation> The page&apos;s point will then be marked. </translation>
    </message>
    <message>
        <source>ζ = %1 : tr5%·ω0 = %2</source>
        <translation>ζ = %1: t5%·ω0 = %2</translation>
    </message>
    <message>
        <source>ζ = %1 : pas de dépassement</source>
        <translation>ζ = %1: no overshoot</translation>
    </message>
    <message>
        <source>Point de la page : ζ = %1 ; tr5%·ω0 = %2</source>
        <translation>Page&apos;s point: ζ = %1; t5%·ω0 = %2</translation>
    </message>
    <message>
        <source>, soit tr5% = %1 s avec ω0 = %2 rad/s</source>
        <translation>, that is t5% = %1 s with ω0 = %2 rad/s</translation>
    </message>
    <message>
        <source> ; pas de dépassement. </source>
        <translation>; no overshoot. </translation>
    </message>
    <message>
        <source>abaques-second-ordre</source>
        <translation>charts-second-order</translation>
    </message>
    <message>
        <source>Réponse réduite du système premier ordre</source>
        <translation>Reduced response of the first-order system</translation>
    </message>
    <message>
        <source>Réponse indicielle normalisée s/(K·E) en fonction de t/τ</source>
        <translation>Normalised step response s/(K·E) against t/τ</translation>
    </message>
    <message>
        <source>63 % à t = τ</source>
        <translation>63 % at t = τ</translation>
    </message>
    <message>
        <source>95 % à t = 3τ</source>
        <translation>95 % at t = 3τ</translation>
    </message>
    <message>
        <source>la réponse reste à 0 et s/(K·E) n&apos;est pas défini</source>
        <translation>the response stays at 0 and s/(K·E) is not defined</translation>
    </message>
    <message>
        <source>τ = %1 s : la réponse atteint 63 % de K·E à t = τ = %1 s et 95 % à t = 3τ = %2 s (tr5% = τ·ln 20 = %3 s) ; K = %4.</source>
        <translation>τ = %1 s: the response reaches 63 % of K·E at t = τ = %1 s and 95 % at t = 3τ = %2 s (t5% = τ·ln 20 = %3 s); K = %4.</translation>
    </message>
    <message>
        <source>reponse-reduite-premier-ordre</source>
        <translation>reduced-response-first-order</translation>
    </message>
    <message>
        <source>Analyse du système premier ordre</source>
        <translation>Analysis of the first-order system</translation>
    </message>
    <message>
        <source>Analyse du système second ordre</source>
        <translation>Analysis of the second-order system</translation>
    </message>
    <message>
        <source>Vues de l&apos;analyse</source>
        <translation>Analysis views</translation>
    </message>
    <message>
        <source>Pôles</source>
        <translation>Poles</translation>
    </message>
    <message>
        <source>Bode</source>
        <translation>Bode</translation>
    </message>
    <message>
        <source>Réponse réduite</source>
        <translation>Reduced response</translation>
    </message>
    <message>
        <source>Abaques</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fermer la fenêtre d&apos;analyse</source>
        <translation>Close the analysis window</translation>
    </message>
    <message>
        <source>Calcul impossible pour ces paramètres : %1.</source>
        <translation>No result for these parameters: %1.</translation>
    </message>
    <message>
        <source>p1 = %1 ; p2 = %2</source>
        <translation>p1 = %1; p2 = %2</translation>
    </message>
    <message>
        <source>ωr = %1 rad/s : %2 dB</source>
        <translation>ωr = %1 rad/s: %2 dB</translation>
    </message>
    <message>
        <source>ζ = %1 : D1 = %2 %</source>
        <translation>ζ = %1: D1 = %2 %</translation>
    </message>
    <message>
        <source> ; D1 = %1 %. </source>
        <translation>; D1 = %1 %. </translation>
    </message>
</context>
<context>
    <name>asserv::AsservApplication</name>
    <message>
        <source>Erreur inconnue</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>asserv::ChartContextMenu</name>
    <message>
        <source>Copier l&apos;image</source>
        <translation>Copy image</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image…</source>
        <translation>Save image…</translation>
    </message>
    <message>
        <source>Enregistrer les données…</source>
        <translation>Save data…</translation>
    </message>
    <message>
        <source>Imprimer…</source>
        <translation>Print…</translation>
    </message>
</context>
<context>
    <name>asserv::ChartExport</name>
    <message>
        <source>le dossier n&apos;est pas accessible en écriture</source>
        <translation>the folder is not writable</translation>
    </message>
    <message>
        <source>l&apos;accès au fichier est refusé</source>
        <translation>access to the file is denied</translation>
    </message>
    <message>
        <source>le dossier est en lecture seule</source>
        <translation>the folder is read-only</translation>
    </message>
    <message>
        <source>le dossier n&apos;existe pas</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>le disque est plein</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>la taille maximale permise pour un fichier est atteinte</source>
        <translation>the largest size allowed for a file is reached</translation>
    </message>
    <message>
        <source>le nom est trop long</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>ce nom est celui d&apos;un dossier</source>
        <translation>this name is a folder&apos;s</translation>
    </message>
    <message>
        <source>le nom n&apos;est pas valide</source>
        <translation>the name is not valid</translation>
    </message>
    <message>
        <source>le fichier ne peut pas être créé</source>
        <translation>the file cannot be created</translation>
    </message>
    <message>
        <source>l&apos;écriture n&apos;a pas pu être achevée</source>
        <translation>writing could not be finished</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer le fichier « %1 » : %2.</source>
        <translation>Cannot save the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>le nom du fichier est vide</source>
        <translation>the file name is empty</translation>
    </message>
    <message>
        <source>Réponse indicielle</source>
        <translation>Step response</translation>
    </message>
    <message>
        <source>temps (s)</source>
        <translation>time (s)</translation>
    </message>
    <message>
        <source>Impossible d&apos;imprimer : l&apos;imprimante n&apos;a pas pu être ouverte.</source>
        <translation>Cannot print: the printer could not be opened.</translation>
    </message>
</context>
<context>
    <name>asserv::ChartModel</name>
    <message>
        <source>consigne</source>
        <translation>setpoint</translation>
    </message>
    <message>
        <source>Valeur sortie</source>
        <translation>Output value</translation>
    </message>
</context>
<context>
    <name>asserv::CommandLine</name>
    <message>
        <source>Affiche cette aide et quitte.</source>
        <translation>Shows this help and quits.</translation>
    </message>
    <message>
        <source>Affiche la version du programme et quitte.</source>
        <translation>Shows the program&apos;s version and quits.</translation>
    </message>
    <message>
        <source>Langue des textes : fr (français) ou en (anglais). Sans cette option, la première des langues préférées de l&apos;utilisateur que le programme connaît, le français sinon.</source>
        <translation>Language of the texts: fr (French) or en (English). Without this option, the first of the user&apos;s preferred languages that the program has, French otherwise.</translation>
    </message>
    <message>
        <source>langue</source>
        <translation>language</translation>
    </message>
    <message>
        <source>Affiche la place de chaque contrôle et quitte.</source>
        <translation>Prints where every control lies and quits.</translation>
    </message>
    <message>
        <source>
Les options de Qt (-platform, -style, ...) sont aussi acceptées.
</source>
        <translation>
Qt&apos;s options (-platform, -style, ...) are accepted too.
</translation>
    </message>
    <message>
        <source>Pour l&apos;aide : %1 --help
</source>
        <translation>For help: %1 --help
</translation>
    </message>
    <message>
        <source>option inconnue « %1%2 »</source>
        <translation>unknown option &quot;%1%2&quot;</translation>
    </message>
    <message>
        <source>arguments incorrects</source>
        <translation>incorrect arguments</translation>
    </message>
    <message>
        <source>argument inattendu « %1 »</source>
        <translation>unexpected argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>langue inconnue « %1 » (%2)</source>
        <translation>unknown language &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>Utilisation : %1 [options] [FICHIER]

Étude asservissement : la réponse indicielle d&apos;un système du premier ordre
(la vitesse de l&apos;hélice d&apos;un sous-marin) et d&apos;un système du second ordre
(l&apos;angle du projecteur), tracée point par point.

Options :
</source>
        <translation>Usage: %1 [options] [FILE]

Servo-control study: the step response of a first-order system (the speed
of a submarine&apos;s propeller) and of a second-order system (the angle of the
spotlight), plotted point by point.

Options:
</translation>
    </message>
    <message>
        <source>FICHIER : un enregistrement de mesure (CSV ou texte) à identifier, ouvert dans la fenêtre Mesure de la page affichée (premier ordre sans --page).</source>
        <translation>FILE: a measurement recording (CSV or text) to identify, opened in the Measurement window of the page shown (first order without --page).</translation>
    </message>
    <message>
        <source>Ouvre la fenêtre sur une page d&apos;étude : premier ou first (système premier ordre), second (système second ordre), quelle que soit la langue. Sans cette option, la fenêtre s&apos;ouvre sur la présentation.</source>
        <translation>Opens the window on a study page: first or premier (first-order system), second (second-order system), whatever the language. Without this option, the window opens on the overview.</translation>
    </message>
    <message>
        <source>valeur manquante après --page (premier, first ou second)</source>
        <translation>missing value after --page (first, premier or second)</translation>
    </message>
    <message>
        <source>page inconnue « %1 » (premier, first ou second)</source>
        <translation>unknown page &quot;%1&quot; (first, premier or second)</translation>
    </message>
</context>
<context>
    <name>asserv::ControlTable</name>
    <message>
        <source>Lancer le tracé</source>
        <translation>Start plot</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Variables du premier ordre</source>
        <translation>First-order variables</translation>
    </message>
    <message>
        <source>Gain du premier ordre</source>
        <translation>First-order gain</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Constante de temps du premier ordre</source>
        <translation>First-order time constant</translation>
    </message>
    <message>
        <source>Taux, %1</source>
        <translation>Tau, %1</translation>
    </message>
    <message>
        <source>Valeur de la constante de temps</source>
        <translation>Time constant value</translation>
    </message>
    <message>
        <source>Valeur du gain</source>
        <translation>Gain value</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>Taux</source>
        <translation>Tau</translation>
    </message>
    <message>
        <source>Vitesse angulaire</source>
        <translation>Angular speed</translation>
    </message>
    <message>
        <source>Réponse indicielle du premier ordre</source>
        <translation>First-order step response</translation>
    </message>
    <message>
        <source>Consigne de fréquence de rotation de l&apos;hélice</source>
        <translation>Propeller speed setpoint</translation>
    </message>
    <message>
        <source>En %2, %1</source>
        <translation>In %2, %1</translation>
    </message>
    <message>
        <source>Lancer le tracé du premier ordre</source>
        <translation>Start the first-order plot</translation>
    </message>
    <message>
        <source>Trace la réponse de l&apos;hélice à la consigne</source>
        <translation>Plots the propeller&apos;s response to the setpoint</translation>
    </message>
    <message>
        <source>Valeur de la consigne de fréquence de rotation</source>
        <translation>Speed setpoint value</translation>
    </message>
    <message>
        <source>En %2</source>
        <translation>In %2</translation>
    </message>
    <message>
        <source>Consigne fréquence de rotation hélice (%1)</source>
        <translation>Propeller speed setpoint (%1)</translation>
    </message>
    <message>
        <source>Fréquence finale</source>
        <translation>Final speed</translation>
    </message>
    <message>
        <source>Fréquence de rotation atteinte à la fin du tracé, en %2</source>
        <translation>Speed reached at the end of the plot, in %2</translation>
    </message>
    <message>
        <source>position angulaire</source>
        <translation>angular position</translation>
    </message>
    <message>
        <source>Réponse indicielle du second ordre</source>
        <translation>Second-order step response</translation>
    </message>
    <message>
        <source>Variables du second ordre</source>
        <translation>Second-order variables</translation>
    </message>
    <message>
        <source>Gain du second ordre</source>
        <translation>Second-order gain</translation>
    </message>
    <message>
        <source>Constante de temps du second ordre</source>
        <translation>Second-order time constant</translation>
    </message>
    <message>
        <source>Valeur de la constante de temps du second ordre</source>
        <translation>Second-order time constant value</translation>
    </message>
    <message>
        <source>Valeur du gain du second ordre</source>
        <translation>Second-order gain value</translation>
    </message>
    <message>
        <source>Coefficient d&apos;amortissement</source>
        <translation>Damping ratio</translation>
    </message>
    <message>
        <source>Valeur du coefficient d&apos;amortissement</source>
        <translation>Damping ratio value</translation>
    </message>
    <message>
        <source>Coef d&apos;amortissement</source>
        <translation>Damping ratio</translation>
    </message>
    <message>
        <source>Lancer le tracé du second ordre</source>
        <translation>Start the second-order plot</translation>
    </message>
    <message>
        <source>Trace la réponse du spot à la consigne</source>
        <translation>Plots the spotlight&apos;s response to the setpoint</translation>
    </message>
    <message>
        <source>Valeur de la consigne d&apos;angle de la lampe</source>
        <translation>Lamp angle setpoint value</translation>
    </message>
    <message>
        <source>Consigne d&apos;angle de la lampe</source>
        <translation>Lamp angle setpoint</translation>
    </message>
    <message>
        <source>Consigne angle lampe (%1)</source>
        <translation>Lamp angle setpoint (%1)</translation>
    </message>
    <message>
        <source>Angle final</source>
        <translation>Final angle</translation>
    </message>
    <message>
        <source>Angle atteint par la lampe à la fin du tracé, en %2</source>
        <translation>Angle reached by the lamp at the end of the plot, in %2</translation>
    </message>
    <message>
        <source>Rotation du sous-marin</source>
        <translation>Submarine rotation</translation>
    </message>
    <message>
        <source>Rotation sous marin</source>
        <translation>Submarine rotation</translation>
    </message>
    <message>
        <source>Inclinaison lampe </source>
        <translation>Lamp tilt </translation>
    </message>
    <message>
        <source>Inclinaison de la lampe</source>
        <translation>Lamp tilt</translation>
    </message>
    <message>
        <source>de %1 à %2 par pas de %3</source>
        <translation>from %1 to %2 in steps of %3</translation>
    </message>
</context>
<context>
    <name>asserv::CoreMessage</name>
    <message>
        <source>Division par zéro en virgule flottante</source>
        <translation>Floating-point division by zero</translation>
    </message>
    <message>
        <source>Opération en virgule flottante incorrecte</source>
        <translation>Invalid floating-point operation</translation>
    </message>
    <message>
        <source>Débordement de virgule flottante</source>
        <translation>Floating-point overflow</translation>
    </message>
</context>
<context>
    <name>asserv::Correction</name>
    <message>
        <source>gain = %1 dB</source>
        <translation>gain = %1 dB</translation>
    </message>
    <message>
        <source>phase = %1°</source>
        <translation>phase = %1°</translation>
    </message>
    <message>
        <source>partie réelle = %1</source>
        <translation>real part = %1</translation>
    </message>
    <message>
        <source>partie imaginaire = %1</source>
        <translation>imaginary part = %1</translation>
    </message>
    <message>
        <source>sortie = %1</source>
        <translation>output = %1</translation>
    </message>
    <message>
        <source>erreur = %1</source>
        <translation>error = %1</translation>
    </message>
    <message>
        <source>Réglage guidé</source>
        <translation>Guided tuning</translation>
    </message>
    <message>
        <source>Réglage guidé : la méthode du cours pour une marge de phase visée</source>
        <translation>Guided tuning: the course&apos;s method for a target phase margin</translation>
    </message>
    <message>
        <source>&amp;Marge de phase visée Mφ :</source>
        <translation>Target phase &amp;margin Mφ:</translation>
    </message>
    <message>
        <source>Marge de phase visée</source>
        <translation>Target phase margin</translation>
    </message>
    <message>
        <source>En degrés, de 5 à 90</source>
        <translation>In degrees, from 5 to 90</translation>
    </message>
    <message>
        <source>C&amp;orrecteur :</source>
        <translation>C&amp;orrector:</translation>
    </message>
    <message>
        <source>Correcteur P</source>
        <translation>P corrector</translation>
    </message>
    <message>
        <source>Correcteur PI</source>
        <translation>PI corrector</translation>
    </message>
    <message>
        <source>Correcteur à avance de phase</source>
        <translation>Phase-lead corrector</translation>
    </message>
    <message>
        <source>Correcteur du réglage guidé</source>
        <translation>Corrector of the guided tuning</translation>
    </message>
    <message>
        <source>&amp;Choisir ωc :</source>
        <translation>&amp;Choose ωc:</translation>
    </message>
    <message>
        <source>Choisir la pulsation de coupure ωc</source>
        <translation>Choose the crossover frequency ωc</translation>
    </message>
    <message>
        <source>Sinon, le double de la pulsation de coupure du réglage P</source>
        <translation>Otherwise, twice the crossover frequency of the P tuning</translation>
    </message>
    <message>
        <source>Pulsation de coupure ωc choisie</source>
        <translation>Chosen crossover frequency ωc</translation>
    </message>
    <message>
        <source>Étapes du réglage guidé</source>
        <translation>Steps of the guided tuning</translation>
    </message>
    <message>
        <source>&amp;Appliquer</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <source>Appliquer le correcteur du réglage guidé</source>
        <translation>Apply the corrector of the guided tuning</translation>
    </message>
    <message>
        <source>En attente du procédé.</source>
        <translation>Waiting for the process.</translation>
    </message>
    <message>
        <source>arg G(jωc) = %1</source>
        <translation>arg G(jωc) = %1</translation>
    </message>
    <message>
        <source>|G(jωc)| = %1</source>
        <translation>|G(jωc)| = %1</translation>
    </message>
    <message>
        <source>La marge visée doit être comprise entre 0° et 180°.</source>
        <translation>The target margin must lie between 0° and 180°.</translation>
    </message>
    <message>
        <source>La pulsation ωc choisie doit être un nombre strictement positif.</source>
        <translation>The chosen frequency ωc must be a positive number.</translation>
    </message>
    <message>
        <source>Le gain K du procédé est négatif : la méthode suppose K &gt; 0. Le réglage guidé ne s&apos;applique pas.</source>
        <translation>The process gain K is negative: the method assumes K &gt; 0. The guided tuning does not apply.</translation>
    </message>
    <message>
        <source>La phase du procédé ne descend jamais jusqu&apos;à −180° + Mφ + %1 = %2 : tout Kp laisse plus de marge que la marge visée, le réglage guidé ne s&apos;applique pas. Ajoutez l&apos;intégrateur ou un retard au procédé, ou visez une marge plus grande.</source>
        <translation>The process phase never goes down to −180° + Mφ + %1 = %2: any Kp leaves more margin than the target, the guided tuning does not apply. Add the integrator or a delay to the process, or aim at a larger margin.</translation>
    </message>
    <message>
        <source>La phase du procédé ne descend jamais jusqu&apos;à −180° + Mφ = %1 : tout Kp laisse plus de marge que la marge visée, le réglage guidé ne s&apos;applique pas. Ajoutez l&apos;intégrateur ou un retard au procédé, ou visez une marge plus grande.</source>
        <translation>The process phase never goes down to −180° + Mφ = %1: any Kp leaves more margin than the target, the guided tuning does not apply. Add the integrator or a delay to the process, or aim at a larger margin.</translation>
    </message>
    <message>
        <source>Le réglage P n&apos;a pas de pulsation de coupure dont partir : cochez « Choisir ωc » et donnez la pulsation de coupure voulue.</source>
        <translation>The P tuning has no crossover frequency to start from: tick &quot;Choose ωc&quot; and give the crossover frequency you want.</translation>
    </message>
    <message>
        <source>En ωc = %1, %2 : la marge y est déjà de %3, au moins Mφ = %4. Aucune avance de phase n&apos;est nécessaire : prenez un correcteur P ou une pulsation ωc plus grande.</source>
        <translation>At ωc = %1, %2: the margin there is already %3, at least Mφ = %4. No phase lead is needed: take a P corrector or a larger frequency ωc.</translation>
    </message>
    <message>
        <source>En ωc = %1, %2 : il manque φm = %3, plus de %4, trop pour une seule avance de phase (a dépasserait 32). Choisissez une pulsation ωc plus petite ou une marge visée plus faible.</source>
        <translation>At ωc = %1, %2: φm = %3 is missing, more than %4, too much for a single phase lead (a would exceed 32). Choose a smaller frequency ωc or a smaller target margin.</translation>
    </message>
    <message>
        <source>Le PID ne fait pas partie du réglage guidé.</source>
        <translation>The PID is not part of the guided tuning.</translation>
    </message>
    <message>
        <source>Pulsation où la phase du procédé vaut −180° + Mφ = %1 : &lt;b&gt;ωc = %2&lt;/b&gt;.</source>
        <translation>Frequency where the process phase is −180° + Mφ = %1: &lt;b&gt;ωc = %2&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Gain du procédé en ωc : %1.</source>
        <translation>Process gain at ωc: %1.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kp = 1/|G(jωc)| = %1&lt;/b&gt; : le gain de la boucle vaut 0 dB en ωc, où la phase laisse la marge Mφ = %2.</source>
        <translation>&lt;b&gt;Kp = 1/|G(jωc)| = %1&lt;/b&gt;: the loop gain is 0 dB at ωc, where the phase leaves the margin Mφ = %2.</translation>
    </message>
    <message>
        <source>Avec Ti = 10/ωc, le PI retarde la phase de arctan(1/10) = %1 en ωc.</source>
        <translation>With Ti = 10/ωc, the PI lags the phase by arctan(1/10) = %1 at ωc.</translation>
    </message>
    <message>
        <source>Pulsation où arg G(jωc) = −180° + Mφ + %1 = %2 : &lt;b&gt;ωc = %3&lt;/b&gt;.</source>
        <translation>Frequency where arg G(jωc) = −180° + Mφ + %1 = %2: &lt;b&gt;ωc = %3&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Ti = 10/ωc = %1 s&lt;/b&gt;.</source>
        <translation>&lt;b&gt;Ti = 10/ωc = %1 s&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Gain du procédé en ωc : %1 ; &lt;b&gt;Kp = 1/(|G(jωc)|·√(1 + 1/100)) = %2&lt;/b&gt; : le gain de la boucle vaut 0 dB en ωc.</source>
        <translation>Process gain at ωc: %1; &lt;b&gt;Kp = 1/(|G(jωc)|·√(1 + 1/100)) = %2&lt;/b&gt;: the loop gain is 0 dB at ωc.</translation>
    </message>
    <message>
        <source>Pulsation de coupure choisie : &lt;b&gt;ωc = %1&lt;/b&gt;.</source>
        <translation>Chosen crossover frequency: &lt;b&gt;ωc = %1&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Pulsation de coupure visée, le double de celle du réglage P : &lt;b&gt;ωc = %1&lt;/b&gt;.</source>
        <translation>Target crossover frequency, twice that of the P tuning: &lt;b&gt;ωc = %1&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Procédé en ωc : %1 ; %2.</source>
        <translation>Process at ωc: %1; %2.</translation>
    </message>
    <message>
        <source>Phase manquante : φm = Mφ − (180° + arg G(jωc)) = %1 − %2 = &lt;b&gt;%3&lt;/b&gt;.</source>
        <translation>Missing phase: φm = Mφ − (180° + arg G(jωc)) = %1 − %2 = &lt;b&gt;%3&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>φmax = arcsin((a − 1)/(a + 1)) = φm donne a = (1 + sin φm)/(1 − sin φm) : &lt;b&gt;a = %1&lt;/b&gt;.</source>
        <translation>φmax = arcsin((a − 1)/(a + 1)) = φm gives a = (1 + sin φm)/(1 − sin φm): &lt;b&gt;a = %1&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>L&apos;avance maximale tombe en ωc : &lt;b&gt;τ = 1/(ωc·√a) = %1 s&lt;/b&gt;.</source>
        <translation>The largest lead falls at ωc: &lt;b&gt;τ = 1/(ωc·√a) = %1 s&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Le correcteur y a le gain Kp·√a : &lt;b&gt;Kp = 1/(|G(jωc)|·√a) = %1&lt;/b&gt;, et ωc devient la pulsation de coupure.</source>
        <translation>There the corrector&apos;s gain is Kp·√a: &lt;b&gt;Kp = 1/(|G(jωc)|·√a) = %1&lt;/b&gt;, and ωc becomes the crossover frequency.</translation>
    </message>
    <message>
        <source>Pas de correcteur proposé.</source>
        <translation>No corrector proposed.</translation>
    </message>
    <message>
        <source>(visée %1)</source>
        <translation>(target %1)</translation>
    </message>
    <message>
        <source>Appliqué : marge obtenue : %1 %2</source>
        <translation>Applied: margin reached: %1 %2</translation>
    </message>
    <message>
        <source>Avec ce correcteur, marge obtenue : %1 %2</source>
        <translation>With this corrector, margin reached: %1 %2</translation>
    </message>
    <message>
        <source>système premier ordre</source>
        <translation>first-order system</translation>
    </message>
    <message>
        <source>système second ordre</source>
        <translation>second-order system</translation>
    </message>
    <message>
        <source>indéfinie : la boucle fermée est instable</source>
        <translation>undefined: the closed loop is unstable</translation>
    </message>
    <message>
        <source>Gain du procédé nul (K = 0) : la boucle n&apos;est pas définie. Réglez le curseur « Gain » de la page.</source>
        <translation>Zero process gain (K = 0): the loop is not defined. Set the page&apos;s &quot;Gain&quot; slider.</translation>
    </message>
    <message>
        <source>La constante de temps du procédé n&apos;est pas encore réglée : déplacez le curseur « Taux » de la page.</source>
        <translation>The process time constant is not set yet: move the page&apos;s &quot;Tau&quot; slider.</translation>
    </message>
    <message>
        <source>Le coefficient d&apos;amortissement ζ n&apos;est pas encore réglé : déplacez le curseur « Coef d&apos;amortissement » de la page.</source>
        <translation>The damping ratio ζ is not set yet: move the page&apos;s &quot;Damping ratio&quot; slider.</translation>
    </message>
    <message>
        <source>La pulsation propre ω0 = 1/τ2 n&apos;est pas encore réglée : déplacez le curseur « Taux » de la page.</source>
        <translation>The natural frequency ω0 = 1/τ2 is not set yet: move the page&apos;s &quot;Tau&quot; slider.</translation>
    </message>
    <message>
        <source>Le retard pur T doit être positif ou nul.</source>
        <translation>The pure delay T must be positive or zero.</translation>
    </message>
    <message>
        <source>Le gain Kp du correcteur doit être strictement positif.</source>
        <translation>The corrector gain Kp must be positive.</translation>
    </message>
    <message>
        <source>La constante d&apos;intégration Ti doit être strictement positive.</source>
        <translation>The integral time constant Ti must be positive.</translation>
    </message>
    <message>
        <source>La constante de dérivation Td doit être positive ou nulle.</source>
        <translation>The derivative time constant Td must be positive or zero.</translation>
    </message>
    <message>
        <source>Le coefficient de filtrage N de la dérivée doit être strictement positif.</source>
        <translation>The derivative filter coefficient N must be positive.</translation>
    </message>
    <message>
        <source>Le coefficient a de l&apos;avance de phase doit être supérieur à 1.</source>
        <translation>The phase lead&apos;s ratio a must be greater than 1.</translation>
    </message>
    <message>
        <source>La constante de temps τ de l&apos;avance de phase doit être strictement positive.</source>
        <translation>The phase lead&apos;s time constant τ must be positive.</translation>
    </message>
    <message>
        <source>Un paramètre de la boucle n&apos;est pas un nombre fini.</source>
        <translation>A parameter of the loop is not a finite number.</translation>
    </message>
    <message>
        <source>Avec un retard pur, la boucle fermée a une infinité de pôles : ils ne peuvent pas être tracés.</source>
        <translation>With a pure delay, the closed loop has infinitely many poles: they cannot be drawn.</translation>
    </message>
    <message>
        <source>L&apos;intervalle de calcul demandé est vide.</source>
        <translation>The requested computing range is empty.</translation>
    </message>
    <message>
        <source>Réponse de la boucle fermée, %1</source>
        <translation>Closed-loop response, %1</translation>
    </message>
    <message>
        <source>&amp;Entrée :</source>
        <translation>&amp;Input:</translation>
    </message>
    <message>
        <source>échelon unité</source>
        <translation>unit step</translation>
    </message>
    <message>
        <source>rampe unité (t)</source>
        <translation>unit ramp (t)</translation>
    </message>
    <message>
        <source>Entrée de la boucle fermée</source>
        <translation>Input of the closed loop</translation>
    </message>
    <message>
        <source>&amp;Perturbation à l&apos;entrée du procédé : échelon de</source>
        <translation>&amp;Disturbance at the process input: step of</translation>
    </message>
    <message>
        <source>Amplitude de la perturbation</source>
        <translation>Size of the disturbance</translation>
    </message>
    <message>
        <source>Échelon ajouté à l&apos;entrée du procédé, de −10 à 10 ; 0 : pas de perturbation</source>
        <translation>Step added at the process input, from −10 to 10; 0: no disturbance</translation>
    </message>
    <message>
        <source>à &amp;t =</source>
        <translation>at &amp;t =</translation>
    </message>
    <message>
        <source>Instant de la perturbation</source>
        <translation>Time of the disturbance</translation>
    </message>
    <message>
        <source>En secondes, de 0 à 1000</source>
        <translation>In seconds, from 0 to 1000</translation>
    </message>
    <message>
        <source>consigne</source>
        <translation>setpoint</translation>
    </message>
    <message>
        <source>non corrigée (Kp = 1, sans correcteur)</source>
        <translation>uncorrected (Kp = 1, no corrector)</translation>
    </message>
    <message>
        <source>corrigée</source>
        <translation>corrected</translation>
    </message>
    <message>
        <source>t (s)</source>
        <translation>t (s)</translation>
    </message>
    <message>
        <source>Sortie</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Erreur de traînage e(t) = consigne − sortie</source>
        <translation>Tracking error e(t) = setpoint − output</translation>
    </message>
    <message>
        <source>non corrigée</source>
        <translation>uncorrected</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Réponse à une rampe unité en boucle fermée</source>
        <translation>Closed-loop response to a unit ramp</translation>
    </message>
    <message>
        <source>Réponse indicielle en boucle fermée</source>
        <translation>Closed-loop step response</translation>
    </message>
    <message>
        <source> — boucle fermée instable</source>
        <translation> — unstable closed loop</translation>
    </message>
    <message>
        <source>valeur finale %1</source>
        <translation>final value %1</translation>
    </message>
    <message>
        <source>D1 = %1 % à t1 = %2</source>
        <translation>D1 = %1 % at t1 = %2</translation>
    </message>
    <message>
        <source>erreur statique %1</source>
        <translation>static error %1</translation>
    </message>
    <message>
        <source>perturbation %1 à t = %2</source>
        <translation>disturbance %1 at t = %2</translation>
    </message>
    <message>
        <source>la sortie diverge</source>
        <translation>the output diverges</translation>
    </message>
    <message>
        <source>erreur de traînage %1</source>
        <translation>tracking error %1</translation>
    </message>
    <message>
        <source>erreur finale %1</source>
        <translation>final error %1</translation>
    </message>
    <message>
        <source>Boucle fermée instable : la sortie diverge, sans valeur finale ni temps de réponse.</source>
        <translation>Unstable closed loop: the output diverges, with no final value and no response time.</translation>
    </message>
    <message>
        <source>Rampe unité : erreur de traînage %1</source>
        <translation>Unit ramp: tracking error %1</translation>
    </message>
    <message>
        <source> (classe 0 : l&apos;écart croît sans limite)</source>
        <translation> (class 0: the gap grows without limit)</translation>
    </message>
    <message>
        <source>Échelon unité : valeur finale %1, erreur statique %2</source>
        <translation>Unit step: final value %1, static error %2</translation>
    </message>
    <message>
        <source> ; tr5% non défini</source>
        <translation>; t5% undefined</translation>
    </message>
    <message>
        <source> ; D1 = %1 % à t1 = %2</source>
        <translation>; D1 = %1 % at t1 = %2</translation>
    </message>
    <message>
        <source> ; pas de dépassement</source>
        <translation>; no overshoot</translation>
    </message>
    <message>
        <source>Perturbation de %1 à l&apos;entrée du procédé à t = %2</source>
        <translation>Disturbance of %1 at the process input at t = %2</translation>
    </message>
    <message>
        <source> : rejetée, son effet final sur la sortie est nul</source>
        <translation>: rejected, its final effect on the output is zero</translation>
    </message>
    <message>
        <source> : effet final sur la sortie %1</source>
        <translation>: final effect on the output %1</translation>
    </message>
    <message>
        <source>Repères de l&apos;échelon seul.</source>
        <translation>Markers of the step alone.</translation>
    </message>
    <message>
        <source>Boucle non corrigée (tirets) instable.</source>
        <translation>Uncorrected loop (dashed) unstable.</translation>
    </message>
    <message>
        <source>Boucle non corrigée (tirets) : valeur finale %1%2.</source>
        <translation>Uncorrected loop (dashed): final value %1%2.</translation>
    </message>
    <message>
        <source>t (s),consigne,sortie corrigée,erreur corrigée,sortie non corrigée,erreur non corrigée
</source>
        <translation>t (s),setpoint,corrected output,corrected error,uncorrected output,uncorrected error
</translation>
    </message>
    <message>
        <source>reponse-boucle-fermee-premier-ordre</source>
        <translation>closed-loop-response-first-order</translation>
    </message>
    <message>
        <source>reponse-boucle-fermee-second-ordre</source>
        <translation>closed-loop-response-second-order</translation>
    </message>
    <message>
        <source>Précision de la boucle, %1</source>
        <translation>Precision of the loop, %1</translation>
    </message>
    <message>
        <source>Erreurs en régime permanent (e = consigne − sortie) pour une consigne unité</source>
        <translation>Steady-state errors (e = setpoint − output) for a unit setpoint</translation>
    </message>
    <message>
        <source>Tableau des erreurs permanentes</source>
        <translation>Table of the steady-state errors</translation>
    </message>
    <message>
        <source>Entrée</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Erreur permanente</source>
        <translation>Steady-state error</translation>
    </message>
    <message>
        <source>Échelon unité : erreur statique</source>
        <translation>Unit step: static error</translation>
    </message>
    <message>
        <source>Rampe unité t : erreur de traînage</source>
        <translation>Unit ramp t: tracking error</translation>
    </message>
    <message>
        <source>Parabole t²/2 : erreur en accélération</source>
        <translation>Parabola t²/2: acceleration error</translation>
    </message>
    <message>
        <source>Classe α : erreur nulle pour les entrées de degré inférieur à α, finie pour le degré α (1/(1 + K) pour l&apos;échelon en classe 0, 1/Kv pour la rampe en classe 1, 1/Ka pour la parabole en classe 2), infinie au-delà.</source>
        <translation>Class α: zero error for inputs of degree below α, finite for degree α (1/(1 + K) for the step in class 0, 1/Kv for the ramp in class 1, 1/Ka for the parabola in class 2), infinite beyond.</translation>
    </message>
    <message>
        <source>l&apos;intégrateur 1/p du procédé</source>
        <translation>the process&apos;s integrator 1/p</translation>
    </message>
    <message>
        <source>l&apos;intégrateur du correcteur</source>
        <translation>the corrector&apos;s integrator</translation>
    </message>
    <message>
        <source>aucun intégrateur</source>
        <translation>no integrator</translation>
    </message>
    <message>
        <source> et </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Constante de vitesse Kv = lim p·L(p) quand p → 0 : Kv = %1 s⁻¹</source>
        <translation>Velocity constant Kv = lim p·L(p) as p → 0: Kv = %1 s⁻¹</translation>
    </message>
    <message>
        <source>Constante d&apos;accélération Ka = lim p²·L(p) quand p → 0 : Ka = %1 s⁻²</source>
        <translation>Acceleration constant Ka = lim p²·L(p) as p → 0: Ka = %1 s⁻²</translation>
    </message>
    <message>
        <source>Constante lim p^%1·L(p) quand p → 0 : %2</source>
        <translation>Constant lim p^%1·L(p) as p → 0: %2</translation>
    </message>
    <message>
        <source>Classe de la boucle ouverte L(p) = C(p)·G(p) : %1 (%2).
%3.</source>
        <translation>Class of the open loop L(p) = C(p)·G(p): %1 (%2).
%3.</translation>
    </message>
    <message>
        <source>Classe %1, %2 = %3.</source>
        <translation>Class %1, %2 = %3.</translation>
    </message>
    <message>
        <source> Boucle fermée instable : les erreurs permanentes sont indéfinies.</source>
        <translation> Unstable closed loop: the steady-state errors are undefined.</translation>
    </message>
    <message>
        <source> Échelon : erreur statique %1 ; rampe : erreur de traînage %2 ; parabole : erreur en accélération %3.</source>
        <translation> Step: static error %1; ramp: tracking error %2; parabola: acceleration error %3.</translation>
    </message>
    <message>
        <source>entrée,classe,erreur,valeur
</source>
        <translation>input,class,error,value
</translation>
    </message>
    <message>
        <source>echelon</source>
        <translation>step</translation>
    </message>
    <message>
        <source>rampe</source>
        <translation>ramp</translation>
    </message>
    <message>
        <source>parabole</source>
        <translation>parabola</translation>
    </message>
    <message>
        <source>nulle</source>
        <translation>zero</translation>
    </message>
    <message>
        <source>finie</source>
        <translation>finite</translation>
    </message>
    <message>
        <source>infinie</source>
        <translation>infinite</translation>
    </message>
    <message>
        <source>indéfinie</source>
        <translation>undefined</translation>
    </message>
    <message>
        <source>precision-premier-ordre</source>
        <translation>precision-first-order</translation>
    </message>
    <message>
        <source>precision-second-ordre</source>
        <translation>precision-second-order</translation>
    </message>
    <message>
        <source>Pôles de la boucle fermée, %1</source>
        <translation>Closed-loop poles, %1</translation>
    </message>
    <message>
        <source>Partie réelle (rad/s)</source>
        <translation>Real part (rad/s)</translation>
    </message>
    <message>
        <source>Partie imaginaire (rad/s)</source>
        <translation>Imaginary part (rad/s)</translation>
    </message>
    <message>
        <source>Verdict du critère de Nyquist : boucle fermée stable (Z = P + N = %1 + %2 = 0).</source>
        <translation>Verdict of the Nyquist criterion: stable closed loop (Z = P + N = %1 + %2 = 0).</translation>
    </message>
    <message>
        <source>Verdict du critère de Nyquist : boucle fermée instable (Z = P + N = %1 + %2 = %3 pôles à partie réelle positive).</source>
        <translation>Verdict of the Nyquist criterion: unstable closed loop (Z = P + N = %1 + %2 = %3 poles with a positive real part).</translation>
    </message>
    <message>
        <source>Avec le retard pur e^(−Tp) (T = %1), la boucle fermée a une infinité de pôles : ils ne sont pas tracés, et la stabilité se lit sur le lieu de Nyquist.</source>
        <translation>With the pure delay e^(−Tp) (T = %1), the closed loop has infinitely many poles: they are not drawn, and the stability is read on the Nyquist plot.</translation>
    </message>
    <message>
        <source>Pôles de la boucle fermée : stable</source>
        <translation>Closed-loop poles: stable</translation>
    </message>
    <message>
        <source>Pôles de la boucle fermée : instable</source>
        <translation>Closed-loop poles: unstable</translation>
    </message>
    <message>
        <source>Pôles de la boucle fermée (rad/s) : %1.</source>
        <translation>Closed-loop poles (rad/s): %1.</translation>
    </message>
    <message>
        <source> Boucle fermée stable : tous les pôles sont à partie réelle strictement négative.</source>
        <translation> Stable closed loop: every pole has a negative real part.</translation>
    </message>
    <message>
        <source> Boucle fermée instable : %1 pôle(s) à partie réelle positive ou nulle (zone teintée).</source>
        <translation> Unstable closed loop: %1 pole(s) with a positive or zero real part (shaded area).</translation>
    </message>
    <message>
        <source> Les marges, lues seules, diraient le contraire : la boucle est conditionnellement stable.</source>
        <translation> The margins, read alone, would say otherwise: the loop is conditionally stable.</translation>
    </message>
    <message>
        <source> Les marges, lues seules, la diraient stable : le verdict vient des pôles.</source>
        <translation> The margins, read alone, would call it stable: the verdict comes from the poles.</translation>
    </message>
    <message>
        <source>partie réelle (rad/s),partie imaginaire (rad/s)
</source>
        <translation>real part (rad/s),imaginary part (rad/s)
</translation>
    </message>
    <message>
        <source>poles-boucle-fermee-premier-ordre</source>
        <translation>closed-loop-poles-first-order</translation>
    </message>
    <message>
        <source>poles-boucle-fermee-second-ordre</source>
        <translation>closed-loop-poles-second-order</translation>
    </message>
    <message>
        <source>tr5% = %1</source>
        <translation>t5% = %1</translation>
    </message>
    <message>
        <source> ; tr5% = %1</source>
        <translation>; t5% = %1</translation>
    </message>
    <message>
        <source>, tr5% = %1</source>
        <translation>, t5% = %1</translation>
    </message>
    <message>
        <source>Échelle logarithmique de %1 à %2 ; valeur %3%4</source>
        <translation>Logarithmic scale from %1 to %2; value %3%4</translation>
    </message>
    <message>
        <source>Correction du système premier ordre</source>
        <translation>Correction of the first-order system</translation>
    </message>
    <message>
        <source>Correction du système second ordre</source>
        <translation>Correction of the second-order system</translation>
    </message>
    <message>
        <source>Revenir au système de la page</source>
        <translation>Back to the page&apos;s system</translation>
    </message>
    <message>
        <source>Le procédé redevient le système de la page, qui suit ses curseurs.</source>
        <translation>The process becomes the page&apos;s system again, following its sliders.</translation>
    </message>
    <message>
        <source>Intégrateur 1/p dans le procédé (classe 1)</source>
        <translation>Integrator 1/p in the process (class 1)</translation>
    </message>
    <message>
        <source>Multiplie le procédé par 1/p : l&apos;angle du projecteur est l&apos;intégrale de la vitesse de son moteur.</source>
        <translation>Multiplies the process by 1/p: the spotlight&apos;s angle is the integral of its motor&apos;s speed.</translation>
    </message>
    <message>
        <source>Retard pur T :</source>
        <translation>Pure delay T:</translation>
    </message>
    <message>
        <source>Retard pur T</source>
        <translation>Pure delay T</translation>
    </message>
    <message>
        <source>Multiplie le procédé par e^(−T p), en secondes ; 0 sans retard.</source>
        <translation>Multiplies the process by e^(−T p), in seconds; 0 for no delay.</translation>
    </message>
    <message>
        <source>Correcteur :</source>
        <translation>Corrector:</translation>
    </message>
    <message>
        <source>Correcteur</source>
        <translation>Corrector</translation>
    </message>
    <message>
        <source>gain du correcteur</source>
        <translation>corrector gain</translation>
    </message>
    <message>
        <source>constante de temps d&apos;intégration</source>
        <translation>integral time constant</translation>
    </message>
    <message>
        <source>constante de temps de dérivation</source>
        <translation>derivative time constant</translation>
    </message>
    <message>
        <source>filtre de la dérivée</source>
        <translation>derivative filter</translation>
    </message>
    <message>
        <source>rapport de l&apos;avance de phase (a &gt; 1)</source>
        <translation>phase-lead ratio (a &gt; 1)</translation>
    </message>
    <message>
        <source>constante de temps de l&apos;avance de phase</source>
        <translation>phase-lead time constant</translation>
    </message>
    <message>
        <source>Vues de la correction</source>
        <translation>Correction views</translation>
    </message>
    <message>
        <source>Bode</source>
        <translation>Bode</translation>
    </message>
    <message>
        <source>Black–Nichols</source>
        <translation>Nichols</translation>
    </message>
    <message>
        <source>Nyquist</source>
        <translation>Nyquist</translation>
    </message>
    <message>
        <source>Réponse</source>
        <translation>Response</translation>
    </message>
    <message>
        <source>Précision</source>
        <translation>Accuracy</translation>
    </message>
    <message>
        <source>Pôles</source>
        <translation>Poles</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fermer la fenêtre de correction</source>
        <translation>Close the correction window</translation>
    </message>
    <message>
        <source>Procédé identifié (%1)</source>
        <translation>Identified process (%1)</translation>
    </message>
    <message>
        <source>Procédé : le système premier ordre de la page</source>
        <translation>Process: the page&apos;s first-order system</translation>
    </message>
    <message>
        <source>Procédé : le système second ordre de la page</source>
        <translation>Process: the page&apos;s second-order system</translation>
    </message>
    <message>
        <source> (ω0 = 1/τ2)</source>
        <translation> (ω0 = 1/τ2)</translation>
    </message>
    <message>
        <source>, avec %1</source>
        <translation>, with %1</translation>
    </message>
    <message>
        <source>Calcul impossible pour ces paramètres : %1.</source>
        <translation>No result for these parameters: %1.</translation>
    </message>
    <message>
        <source>Marge de gain : %1 à ω−180° = %2</source>
        <translation>Gain margin: %1 at ω−180° = %2</translation>
    </message>
    <message>
        <source>Marge de gain : ∞ (la phase ne passe pas par −180°)</source>
        <translation>Gain margin: ∞ (the phase does not reach −180°)</translation>
    </message>
    <message>
        <source> ; marge de phase : %1 à ωc = %2</source>
        <translation>; phase margin: %1 at ωc = %2</translation>
    </message>
    <message>
        <source> ; marge de phase : ∞ (le gain ne passe pas par 0 dB)</source>
        <translation>; phase margin: ∞ (the gain does not cross 0 dB)</translation>
    </message>
    <message>
        <source> ; marge de retard : %1 s</source>
        <translation>; delay margin: %1 s</translation>
    </message>
    <message>
        <source>ωc = %1 (marge %2°)</source>
        <translation>ωc = %1 (margin %2°)</translation>
    </message>
    <message>
        <source>ω−180° = %1 (marge %2 dB)</source>
        <translation>ω−180° = %1 (margin %2 dB)</translation>
    </message>
    <message>
        <source>. Le gain passe %1 fois par 0 dB : %2</source>
        <translation>. The gain crosses 0 dB %1 times: %2</translation>
    </message>
    <message>
        <source>. La phase passe %1 fois par −180° : %2</source>
        <translation>. The phase crosses −180° %1 times: %2</translation>
    </message>
    <message>
        <source>Boucle fermée stable (critère de Nyquist, avec le retard).</source>
        <translation>Closed loop stable (Nyquist criterion, with the delay).</translation>
    </message>
    <message>
        <source>Boucle fermée stable (tous ses pôles à partie réelle négative).</source>
        <translation>Closed loop stable (all its poles have a negative real part).</translation>
    </message>
    <message>
        <source>Boucle fermée instable (critère de Nyquist, avec le retard : %1 pôle(s) instable(s)).</source>
        <translation>Closed loop unstable (Nyquist criterion, with the delay: %1 unstable pole(s)).</translation>
    </message>
    <message>
        <source>Boucle fermée instable (%1 pôle(s) à partie réelle positive ou nulle).</source>
        <translation>Closed loop unstable (%1 pole(s) with a positive or zero real part).</translation>
    </message>
    <message>
        <source> Attention : les marges seules diraient le contraire ; système conditionnellement stable, qui devient instable si le gain baisse.</source>
        <translation> Warning: the margins alone would say otherwise; a conditionally stable system, which becomes unstable if the gain drops.</translation>
    </message>
    <message>
        <source> Attention : les marges seules diraient le contraire ; ce sont les pôles et le critère de Nyquist qui décident.</source>
        <translation> Warning: the margins alone would say otherwise; the poles and the Nyquist criterion decide.</translation>
    </message>
    <message>
        <source>Diagramme de Bode de la boucle ouverte</source>
        <translation>Open-loop Bode diagram</translation>
    </message>
    <message>
        <source>Bode de la boucle ouverte C·G : gain</source>
        <translation>Bode plot of the open loop C·G: gain</translation>
    </message>
    <message>
        <source>Gain (dB)</source>
        <translation>Gain (dB)</translation>
    </message>
    <message>
        <source>Bode de la boucle ouverte C·G : phase</source>
        <translation>Bode plot of the open loop C·G: phase</translation>
    </message>
    <message>
        <source>Phase (°)</source>
        <translation>Phase (°)</translation>
    </message>
    <message>
        <source>MG = %1 à ω−180° = %2</source>
        <translation>GM = %1 at ω−180° = %2</translation>
    </message>
    <message>
        <source>Mφ = %1 à ωc = %2</source>
        <translation>Mφ = %1 at ωc = %2</translation>
    </message>
    <message>
        <source>pulsation (rad/s),gain (dB),phase (degrés)
</source>
        <translation>angular frequency (rad/s),gain (dB),phase (degrees)
</translation>
    </message>
    <message>
        <source>bode-boucle-ouverte</source>
        <translation>bode-open-loop</translation>
    </message>
    <message>
        <source>Lieu de Black de la boucle ouverte</source>
        <translation>Open-loop Nichols plot</translation>
    </message>
    <message>
        <source>Lieu de Black de C·G sur l&apos;abaque de Black–Nichols</source>
        <translation>Nichols plot of C·G on the Nichols chart</translation>
    </message>
    <message>
        <source>Phase de C·G (°)</source>
        <translation>Phase of C·G (°)</translation>
    </message>
    <message>
        <source>Gain de C·G (dB)</source>
        <translation>Gain of C·G (dB)</translation>
    </message>
    <message>
        <source>MG = %1</source>
        <translation>GM = %1</translation>
    </message>
    <message>
        <source>Mφ = %1</source>
        <translation>Mφ = %1</translation>
    </message>
    <message>
        <source>Q = %1 dB à ωr = %2</source>
        <translation>Q = %1 dB at ωr = %2</translation>
    </message>
    <message>
        <source> Résonance de la boucle fermée : le lieu touche la courbe d&apos;iso-module %1 dB à ωr = %2.</source>
        <translation> Closed-loop resonance: the locus touches the %1 dB constant-magnitude curve at ωr = %2.</translation>
    </message>
    <message>
        <source> Pas de résonance de la boucle fermée.</source>
        <translation> No closed-loop resonance.</translation>
    </message>
    <message>
        <source>pulsation (rad/s),phase (degrés),gain (dB)
</source>
        <translation>angular frequency (rad/s),phase (degrees),gain (dB)
</translation>
    </message>
    <message>
        <source>black-boucle-ouverte</source>
        <translation>nichols-open-loop</translation>
    </message>
    <message>
        <source>Lieu de Nyquist de la boucle ouverte</source>
        <translation>Open-loop Nyquist plot</translation>
    </message>
    <message>
        <source>Lieu de Nyquist de C·G</source>
        <translation>Nyquist plot of C·G</translation>
    </message>
    <message>
        <source>Partie réelle de C·G</source>
        <translation>Real part of C·G</translation>
    </message>
    <message>
        <source>Partie imaginaire de C·G</source>
        <translation>Imaginary part of C·G</translation>
    </message>
    <message>
        <source>Critère de Nyquist : P = %1 pôle(s) de C·G à partie réelle positive, le lieu (ω de −∞ à +∞) fait N = %2 tour(s) de −1 dans le sens horaire, d&apos;où Z = N + P = %3 pôle(s) instable(s) en boucle fermée : %4.</source>
        <translation>Nyquist criterion: P = %1 pole(s) of C·G with a positive real part, the locus (ω from −∞ to +∞) makes N = %2 clockwise turn(s) around −1, hence Z = N + P = %3 unstable closed-loop pole(s): %4.</translation>
    </message>
    <message>
        <source>boucle fermée stable</source>
        <translation>closed loop stable</translation>
    </message>
    <message>
        <source>boucle fermée instable</source>
        <translation>closed loop unstable</translation>
    </message>
    <message>
        <source> Le lieu coupe l&apos;axe réel en %1 : marge de gain 20·log(1/%2) = %3.</source>
        <translation> The locus crosses the real axis at %1: gain margin 20·log(1/%2) = %3.</translation>
    </message>
    <message>
        <source>pulsation (rad/s),partie réelle,partie imaginaire
</source>
        <translation>angular frequency (rad/s),real part,imaginary part
</translation>
    </message>
    <message>
        <source>nyquist-boucle-ouverte</source>
        <translation>nyquist-open-loop</translation>
    </message>
    <message>
        <source>Correcteur PID</source>
        <translation>PID corrector</translation>
    </message>
    <message>
        <source>Avance de phase</source>
        <translation>Phase lead</translation>
    </message>
    <message>
        <source>Les cassures ou les croisements de la boucle sortent de 1e−100 à 1e100 rad/s : elle ne peut pas être calculée.</source>
        <translation>The loop&apos;s corners or crossings lie beyond 1e−100 to 1e100 rad/s: it cannot be computed.</translation>
    </message>
    <message>
        <source>Gain statique de la boucle ouverte K = lim L(p) quand p → 0 : K = %1</source>
        <translation>Static gain of the open loop K = lim L(p) as p → 0: K = %1</translation>
    </message>
    <message>
        <source> ; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 : %2, %3</source>
        <translation>%1: %2, %3</translation>
    </message>
    <message>
        <source>ωc = %1 (marge %2°, la plus petite)</source>
        <translation>ωc = %1 (margin %2°, the smallest)</translation>
    </message>
    <message>
        <source>ω−180° = %1 (marge %2 dB, la plus petite)</source>
        <translation>ω−180° = %1 (margin %2 dB, the smallest)</translation>
    </message>
    <message>
        <source> et %1 autres jusqu&apos;à ω = %2</source>
        <translation> and %1 more up to ω = %2</translation>
    </message>
    <message>
        <source>Avec ce retard pur, la réponse ne peut pas être calculée sur plus de 300 000 fois le retard.</source>
        <translation>With this pure delay, the response cannot be computed over more than 300,000 times the delay.</translation>
    </message>
    <message>
        <source>non calculé</source>
        <translation>not computed</translation>
    </message>
    <message>
        <source>aucun dépassement</source>
        <translation>no overshoot</translation>
    </message>
    <message>
        <source>Boucle acceptable : marge de gain %1 (au moins %2 dB), D1 = %3, tr5% = %4.</source>
        <translation>Acceptable loop: gain margin %1 (at least %2 dB), D1 = %3, tr5% = %4.</translation>
    </message>
    <message>
        <source>la boucle fermée est instable.</source>
        <translation>the closed loop is unstable.</translation>
    </message>
    <message>
        <source>marge de gain %1 en ω−180° = %2, moins que les %3 dB demandés au minimum (10 à 12 dB dans la plupart des cours) : une faible hausse du gain rendrait la boucle instable.</source>
        <translation>gain margin %1 at ω−180° = %2, less than the %3 dB asked at the least (10 to 12 dB in most courses): a small rise of the gain would make the loop unstable.</translation>
    </message>
    <message>
        <source>dépassement D1 = %1, plus de %2 % : la réponse oscille trop.</source>
        <translation>overshoot D1 = %1, more than %2 %: the response oscillates too much.</translation>
    </message>
    <message>
        <source>tr5% = %1, plus de %2 périodes 2π/ωc = %3 : les oscillations s&apos;amortissent lentement.</source>
        <translation>tr5% = %1, more than %2 periods 2π/ωc = %3: the oscillations die out slowly.</translation>
    </message>
    <message>
        <source>le retard T = %1 retarde la phase de ωc·T = %2 en ωc = %3, et ce retard croît avec ω alors que l&apos;avance de phase, maximale en ωc, décroît au-delà : la phase atteint −180° dès ω−180° = %4, où le gain est encore proche de 0 dB. À cette pulsation, l&apos;avance ne peut pas donner assez de phase avec ce retard : choisissez une pulsation ωc plus petite, ou un correcteur P ou PI, quitte à viser une marge plus grande.</source>
        <translation>the delay T = %1 lags the phase by ωc·T = %2 at ωc = %3, and this lag grows with ω while the phase lead, at its maximum at ωc, falls off beyond: the phase reaches −180° as soon as ω−180° = %4, where the gain is still close to 0 dB. At this pulsation the lead cannot give enough phase with this delay: choose a smaller pulsation ωc, or a P or PI corrector, aiming at a larger margin if need be.</translation>
    </message>
    <message>
        <source>la réponse indicielle n&apos;a pas pu être calculée : D1 et tr5% ne sont pas connus.</source>
        <translation>the step response could not be computed: D1 and tr5% are not known.</translation>
    </message>
    <message>
        <source>Boucle non acceptable : la marge de phase visée ne suffit pas.</source>
        <translation>Loop not acceptable: the target phase margin is not enough.</translation>
    </message>
    <message>
        <source>aucun nombre saisi, valeur refusée.</source>
        <translation>no number typed, value refused.</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un nombre, valeur refusée.</source>
        <translation>“%1” is not a number, value refused.</translation>
    </message>
    <message>
        <source>%1 est hors de la plage admise, de %2 à %3%4 : valeur refusée.</source>
        <translation>%1 is out of the allowed range, from %2 to %3%4: value refused.</translation>
    </message>
    <message>
        <source>En rad/s, de %1 à %2</source>
        <translation>In rad/s, from %1 to %2</translation>
    </message>
</context>
<context>
    <name>asserv::ErrorReport</name>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>asserv::ExerciseSheet</name>
    <message>
        <source>Exercice %1 — %2 : %3</source>
        <translation>Exercise %1 — %2: %3</translation>
    </message>
    <message>
        <source>Consigne : échelon de %1 appliqué à t = 0 s. Réponse relevée :</source>
        <translation>Setpoint: step of %1 applied at t = 0 s. Recorded response:</translation>
    </message>
    <message>
        <source>consigne</source>
        <translation>setpoint</translation>
    </message>
    <message>
        <source>Lire sur la courbe le gain statique K, la constante de temps τ et le temps de réponse à 5 % tr5% :</source>
        <translation>Read off the curve the static gain K, the time constant τ and the 5 % response time t5%:</translation>
    </message>
    <message>
        <source>Lire sur la courbe le gain statique K, le premier dépassement D1 et son instant t1 ;</source>
        <translation>Read off the curve the static gain K, the first overshoot D1 and its time t1;</translation>
    </message>
    <message>
        <source>en déduire le coefficient d&apos;amortissement ζ et la pulsation propre ω0 :</source>
        <translation>deduce the damping ratio ζ and the natural angular frequency ω0:</translation>
    </message>
    <message>
        <source>%1 — page %2 sur %3</source>
        <translation>%1 — page %2 of %3</translation>
    </message>
    <message>
        <source>exercice %1</source>
        <translation>exercise %1</translation>
    </message>
    <message>
        <source>exercices %1 à %2</source>
        <translation>exercises %1 to %2</translation>
    </message>
    <message>
        <source>Étude asservissement</source>
        <translation>Servo-control study</translation>
    </message>
    <message>
        <source>consigne </source>
        <translation>setpoint </translation>
    </message>
    <message>
        <source>Valeur finale = %1 %2 ; K = %3</source>
        <translation>Final value = %1 %2; K = %3</translation>
    </message>
    <message>
        <source>τ = %1 s (réponse à 63 % : %2 %3) ; tr5% = %4 s ; temps de montée 10-90 % = %5 s</source>
        <translation>τ = %1 s (response at 63 %: %2 %3); t5% = %4 s; 10-90 % rise time = %5 s</translation>
    </message>
    <message>
        <source>Valeur finale = %1 %2 ; K = %3 ; D1 = %4 % ; t1 = %5 s ; pic = %6 %2</source>
        <translation>Final value = %1 %2; K = %3; D1 = %4 %; t1 = %5 s; peak = %6 %2</translation>
    </message>
    <message>
        <source>Pseudo-période = %1 s ; tr5% = %2 s ; ζ (de D1) = %3 ; ω0 (de t1) = %4 rad/s</source>
        <translation>Pseudo-period = %1 s; t5% = %2 s; ζ (from D1) = %3; ω0 (from t1) = %4 rad/s</translation>
    </message>
    <message>
        <source>le nombre d&apos;exercices doit être compris entre 1 et %1 (donné : %2)</source>
        <translation>the number of exercises must be between 1 and %1 (given: %2)</translation>
    </message>
    <message>
        <source>le premier numéro doit être compris entre %1 et %2 (donné : %3)</source>
        <translation>the first number must be between %1 and %2 (given: %3)</translation>
    </message>
    <message>
        <source>le dernier exercice (%1) dépasse le numéro %2</source>
        <translation>the last exercise (%1) goes beyond number %2</translation>
    </message>
    <message>
        <source>Feuille d&apos;exercices, </source>
        <translation>Exercise sheet, </translation>
    </message>
    <message>
        <source>Étude asservissement — identification d&apos;une réponse indicielle. Nom : ………………………………</source>
        <translation>Servo-control study — identifying a step response. Name: ………………………………</translation>
    </message>
    <message>
        <source>Corrigé, </source>
        <translation>Answer key, </translation>
    </message>
    <message>
        <source>Valeurs arrondies à trois chiffres significatifs.</source>
        <translation>Values rounded to three significant digits.</translation>
    </message>
    <message>
        <source>Tolérances du programme : K et t1 à 5 %, τ, tr5% et ω0 à 10 %, D1 à 10 % ou 1 point, ζ à 0,05.</source>
        <translation>The program&apos;s tolerances: K and t1 within 5 %, τ, t5% and ω0 within 10 %, D1 within 10 % or 1 point, ζ within 0.05.</translation>
    </message>
    <message>
        <source>Paramètres : </source>
        <translation>Parameters: </translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer le fichier « %1 » : %2.</source>
        <translation>Cannot save the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>le dossier n&apos;est pas accessible en écriture</source>
        <translation>the folder is not writable</translation>
    </message>
    <message>
        <source>l&apos;accès au fichier est refusé</source>
        <translation>access to the file is denied</translation>
    </message>
    <message>
        <source>le dossier est en lecture seule</source>
        <translation>the folder is read-only</translation>
    </message>
    <message>
        <source>le dossier n&apos;existe pas</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>le disque est plein</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>la taille maximale permise pour un fichier est atteinte</source>
        <translation>the largest size allowed for a file is reached</translation>
    </message>
    <message>
        <source>le nom est trop long</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>ce nom est celui d&apos;un dossier</source>
        <translation>this name is a folder&apos;s</translation>
    </message>
    <message>
        <source>le fichier ne peut pas être créé</source>
        <translation>the file cannot be created</translation>
    </message>
    <message>
        <source>l&apos;écriture n&apos;a pas pu être achevée</source>
        <translation>writing could not be finished</translation>
    </message>
    <message>
        <source>le nom du fichier est vide</source>
        <translation>the file name is empty</translation>
    </message>
    <message>
        <source> ; </source>
        <translation>; </translation>
    </message>
</context>
<context>
    <name>asserv::ExerciseTexts</name>
    <message>
        <source>premier ordre</source>
        <translation>first order</translation>
    </message>
    <message>
        <source>second ordre</source>
        <translation>second order</translation>
    </message>
    <message>
        <source>vitesse de l&apos;hélice</source>
        <translation>propeller speed</translation>
    </message>
    <message>
        <source>angle du projecteur</source>
        <translation>spotlight angle</translation>
    </message>
    <message>
        <source>tr/mn</source>
        <translation>rpm</translation>
    </message>
    <message>
        <source>degrés</source>
        <translation>degrees</translation>
    </message>
    <message>
        <source>Vitesse de l&apos;hélice (tr/mn)</source>
        <translation>Propeller speed (rpm)</translation>
    </message>
    <message>
        <source>Angle du projecteur (degrés)</source>
        <translation>Spotlight angle (degrees)</translation>
    </message>
    <message>
        <source>tr5%</source>
        <translation>t5%</translation>
    </message>
    <message>
        <source>gain statique</source>
        <translation>static gain</translation>
    </message>
    <message>
        <source>constante de temps</source>
        <translation>time constant</translation>
    </message>
    <message>
        <source>temps de réponse à 5 %</source>
        <translation>5 % response time</translation>
    </message>
    <message>
        <source>premier dépassement</source>
        <translation>first overshoot</translation>
    </message>
    <message>
        <source>instant du premier dépassement</source>
        <translation>time of the first overshoot</translation>
    </message>
    <message>
        <source>coefficient d&apos;amortissement</source>
        <translation>damping ratio</translation>
    </message>
    <message>
        <source>pulsation propre</source>
        <translation>natural angular frequency</translation>
    </message>
    <message>
        <source> ou </source>
        <translation> or </translation>
    </message>
    <message>
        <source> point</source>
        <translation> point</translation>
    </message>
    <message>
        <source>%1 à %2 près</source>
        <translation>%1 within %2</translation>
    </message>
    <message>
        <source>K : valeur finale de la réponse divisée par la consigne</source>
        <translation>K: the response&apos;s final value divided by the setpoint</translation>
    </message>
    <message>
        <source>τ : temps où la réponse atteint 63 % de sa valeur finale</source>
        <translation>τ: time at which the response reaches 63 % of its final value</translation>
    </message>
    <message>
        <source>tr5% : temps après lequel la réponse reste à moins de 5 % de sa valeur finale</source>
        <translation>t5%: time after which the response stays within 5 % of its final value</translation>
    </message>
    <message>
        <source>D1 : hauteur du premier pic au-dessus de la valeur finale, en % de cette valeur</source>
        <translation>D1: height of the first peak above the final value, in % of that value</translation>
    </message>
    <message>
        <source>t1 : temps du premier pic</source>
        <translation>t1: time of the first peak</translation>
    </message>
    <message>
        <source>ζ : déduit de D1 par ζ = −ln(D1) / √(π² + ln²(D1)), D1 pris entre 0 et 1</source>
        <translation>ζ: deduced from D1 by ζ = −ln(D1) / √(π² + ln²(D1)), with D1 between 0 and 1</translation>
    </message>
    <message>
        <source>ω0 : déduite de t1 et ζ par ω0 = π / (t1 √(1 − ζ²))</source>
        <translation>ω0: deduced from t1 and ζ by ω0 = π / (t1 √(1 − ζ²))</translation>
    </message>
</context>
<context>
    <name>asserv::ExerciseWindow</name>
    <message>
        <source>Verdict pour </source>
        <translation>Verdict for </translation>
    </message>
    <message>
        <source>Réponse : </source>
        <translation>Answer: </translation>
    </message>
    <message>
        <source> en </source>
        <translation> in </translation>
    </message>
    <message>
        <source>Exercice n° :</source>
        <translation>Exercise no.:</translation>
    </message>
    <message>
        <source>Numéro de l&apos;exercice</source>
        <translation>Exercise number</translation>
    </message>
    <message>
        <source>Tapez le numéro donné par l&apos;enseignant, de 1 à 9999.</source>
        <translation>Type the number given by the teacher, from 1 to 9999.</translation>
    </message>
    <message>
        <source>Consigne de l&apos;exercice</source>
        <translation>Exercise&apos;s setpoint</translation>
    </message>
    <message>
        <source>Exercice suivant</source>
        <translation>Next exercise</translation>
    </message>
    <message>
        <source>Feuille d&apos;exercices…</source>
        <translation>Exercise sheet…</translation>
    </message>
    <message>
        <source>Feuille d&apos;exercices</source>
        <translation>Exercise sheet</translation>
    </message>
    <message>
        <source>Enregistre une feuille d&apos;exercices et son corrigé en PDF.</source>
        <translation>Saves an exercise sheet and its answer key as PDF.</translation>
    </message>
    <message>
        <source>Courbe de l&apos;exercice</source>
        <translation>Exercise&apos;s curve</translation>
    </message>
    <message>
        <source>Temps t (s)</source>
        <translation>Time t (s)</translation>
    </message>
    <message>
        <source>Vérifier</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Vérifier les réponses</source>
        <translation>Check the answers</translation>
    </message>
    <message>
        <source>Résultat de la vérification</source>
        <translation>Result of the check</translation>
    </message>
    <message>
        <source>Score de la séance</source>
        <translation>Session&apos;s score</translation>
    </message>
    <message>
        <source>Comment lire les valeurs</source>
        <translation>How to read the values</translation>
    </message>
    <message>
        <source>PDF (*.pdf);;CSV (*.csv)</source>
        <translation>PDF (*.pdf);;CSV (*.csv)</translation>
    </message>
    <message>
        <source>Consigne : </source>
        <translation>Setpoint: </translation>
    </message>
    <message>
        <source>Réponse indicielle de l&apos;exercice %1 : consigne %2 %3, de 0 à %4 s.</source>
        <translation>Step response of exercise %1: setpoint %2 %3, from 0 to %4 s.</translation>
    </message>
    <message>
        <source>Réponse manquante : saisissez un nombre.</source>
        <translation>Missing answer: type a number.</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un nombre : écrivez par exemple 1,5 ou 1.5.</source>
        <translation>&quot;%1&quot; is not a number: write for example 1.5 or 1,5.</translation>
    </message>
    <message>
        <source>✓ Juste (valeur exacte %1)</source>
        <translation>✓ Right (exact value %1)</translation>
    </message>
    <message>
        <source>✗ Faux : la valeur exacte est %1</source>
        <translation>✗ Wrong: the exact value is %1</translation>
    </message>
    <message>
        <source>Aucune réponse à vérifier.</source>
        <translation>No answer to check.</translation>
    </message>
    <message>
        <source>%1 sur %2.</source>
        <translation>%1 out of %2.</translation>
    </message>
    <message>
        <source>réponse juste</source>
        <translation>right answer</translation>
    </message>
    <message>
        <source>réponses justes</source>
        <translation>right answers</translation>
    </message>
    <message>
        <source>tr5% = </source>
        <translation>t5% = </translation>
    </message>
    <message>
        <source>Aucun exercice vérifié</source>
        <translation>No exercise checked</translation>
    </message>
    <message>
        <source>%1, %2 sur %3</source>
        <translation>%1, %2 out of %3</translation>
    </message>
    <message>
        <source>exercice</source>
        <translation>exercise</translation>
    </message>
    <message>
        <source>exercices</source>
        <translation>exercises</translation>
    </message>
    <message>
        <source>Premier ordre</source>
        <translation>First order</translation>
    </message>
    <message>
        <source>Second ordre</source>
        <translation>Second order</translation>
    </message>
    <message>
        <source>Les deux (l&apos;exercice N de chaque étude)</source>
        <translation>Both (exercise N of each study)</translation>
    </message>
    <message>
        <source>Étude</source>
        <translation>Study</translation>
    </message>
    <message>
        <source>Premier numéro</source>
        <translation>First number</translation>
    </message>
    <message>
        <source>Nombre d&apos;exercices</source>
        <translation>Number of exercises</translation>
    </message>
    <message>
        <source>Avec le corrigé (PDF et CSV)</source>
        <translation>With the answer key (PDF and CSV)</translation>
    </message>
    <message>
        <source>Avec le corrigé</source>
        <translation>With the answer key</translation>
    </message>
    <message>
        <source>Étude :</source>
        <translation>Study:</translation>
    </message>
    <message>
        <source>Premier numéro :</source>
        <translation>First number:</translation>
    </message>
    <message>
        <source>Nombre de numéros :</source>
        <translation>How many numbers:</translation>
    </message>
    <message>
        <source>Enregistrer…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Enregistrer la feuille</source>
        <translation>Save the sheet</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer la feuille d&apos;exercices</source>
        <translation>Save the exercise sheet</translation>
    </message>
    <message>
        <source>exercices-%1.pdf</source>
        <translation>exercises-%1.pdf</translation>
    </message>
    <message>
        <source>Enregistrer le corrigé (PDF)</source>
        <translation>Save the answer key (PDF)</translation>
    </message>
    <message>
        <source>corrige-%1.pdf</source>
        <translation>answer-key-%1.pdf</translation>
    </message>
    <message>
        <source>Enregistrer les réponses (CSV)</source>
        <translation>Save the answers (CSV)</translation>
    </message>
    <message>
        <source>reponses-%1.csv</source>
        <translation>answers-%1.csv</translation>
    </message>
    <message>
        <source>Exercice — %1 : %2</source>
        <translation>Exercise — %1: %2</translation>
    </message>
    <message>
        <source>Exercice d&apos;identification du %1</source>
        <translation>Identification exercise, %1</translation>
    </message>
    <message>
        <source>%1 :</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Exercice %1 — %2 : %3</source>
        <translation>Exercise %1 — %2: %3</translation>
    </message>
    <message>
        <source>consigne %1 %2</source>
        <translation>setpoint %1 %2</translation>
    </message>
</context>
<context>
    <name>asserv::Identification</name>
    <message>
        <source>Gain statique K</source>
        <translation>Static gain K</translation>
    </message>
    <message>
        <source>Constante de temps τ</source>
        <translation>Time constant τ</translation>
    </message>
    <message>
        <source>Retard</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>Ordre n</source>
        <translation>Order n</translation>
    </message>
    <message>
        <source>Coefficient d&apos;amortissement ζ</source>
        <translation>Damping ratio ζ</translation>
    </message>
    <message>
        <source>Pulsation propre ω0</source>
        <translation>Natural frequency ω0</translation>
    </message>
    <message>
        <source>Pente de l&apos;asymptote</source>
        <translation>Slope of the asymptote</translation>
    </message>
    <message>
        <source>Instant de l&apos;échelon t0</source>
        <translation>Step time t0</translation>
    </message>
    <message>
        <source>Valeur initiale</source>
        <translation>Initial value</translation>
    </message>
    <message>
        <source>Valeur finale</source>
        <translation>Final value</translation>
    </message>
    <message>
        <source>Instant à 63 %</source>
        <translation>Time at 63 %</translation>
    </message>
    <message>
        <source>τ lu à 63 %</source>
        <translation>τ read at 63 %</translation>
    </message>
    <message>
        <source>Fin de la tangente à l&apos;origine</source>
        <translation>End of the tangent at the origin</translation>
    </message>
    <message>
        <source>τ lu par la tangente à l&apos;origine</source>
        <translation>τ read with the tangent at the origin</translation>
    </message>
    <message>
        <source>Instant du temps de réponse à 5 %</source>
        <translation>Time of the 5 % response time</translation>
    </message>
    <message>
        <source>τ = t5 % / 3</source>
        <translation>τ = t5 % / 3</translation>
    </message>
    <message>
        <source>t28 (28 % de la variation)</source>
        <translation>t28 (28 % of the change)</translation>
    </message>
    <message>
        <source>t40 (40 % de la variation)</source>
        <translation>t40 (40 % of the change)</translation>
    </message>
    <message>
        <source>Tu</source>
        <translation>Tu</translation>
    </message>
    <message>
        <source>Ta</source>
        <translation>Ta</translation>
    </message>
    <message>
        <source>Tu/Ta</source>
        <translation>Tu/Ta</translation>
    </message>
    <message>
        <source>Premier dépassement D1</source>
        <translation>First overshoot D1</translation>
    </message>
    <message>
        <source>Instant du premier dépassement t1</source>
        <translation>Time of the first overshoot t1</translation>
    </message>
    <message>
        <source>Pseudo-période</source>
        <translation>Pseudo-period</translation>
    </message>
    <message>
        <source>Intersection de l&apos;asymptote et de la valeur initiale</source>
        <translation>Crossing of the asymptote and the initial value</translation>
    </message>
    <message>
        <source>63 %</source>
        <translation>63 %</translation>
    </message>
    <message>
        <source>5 %</source>
        <translation>5 %</translation>
    </message>
    <message>
        <source>28 %</source>
        <translation>28 %</translation>
    </message>
    <message>
        <source>40 %</source>
        <translation>40 %</translation>
    </message>
    <message>
        <source>Point d&apos;inflexion</source>
        <translation>Inflection point</translation>
    </message>
    <message>
        <source>D1</source>
        <translation>D1</translation>
    </message>
    <message>
        <source>Dépassement suivant</source>
        <translation>Next overshoot</translation>
    </message>
    <message>
        <source>Premier creux</source>
        <translation>First undershoot</translation>
    </message>
    <message>
        <source>Intersection</source>
        <translation>Crossing</translation>
    </message>
    <message>
        <source>Tangente</source>
        <translation>Tangent</translation>
    </message>
    <message>
        <source>Bande à ±5 %</source>
        <translation>±5 % band</translation>
    </message>
    <message>
        <source>Asymptote</source>
        <translation>Asymptote</translation>
    </message>
    <message>
        <source>Premier ordre</source>
        <translation>First order</translation>
    </message>
    <message>
        <source>Premier ordre avec retard</source>
        <translation>First order with delay</translation>
    </message>
    <message>
        <source>Strejc</source>
        <translation>Strejc</translation>
    </message>
    <message>
        <source>Intégrateur</source>
        <translation>Integrator</translation>
    </message>
    <message>
        <source>Second ordre</source>
        <translation>Second order</translation>
    </message>
    <message>
        <source>Moindres carrés</source>
        <translation>Least squares</translation>
    </message>
    <message>
        <source>Méthode graphique</source>
        <translation>Graphical method</translation>
    </message>
    <message>
        <source>Le palier enregistré après l&apos;échelon est plus court que l&apos;établissement du modèle (environ 3 τ) : la valeur finale est incertaine.</source>
        <translation>The plateau recorded after the step is shorter than the model&apos;s settling (about 3 τ): the final value is uncertain.</translation>
    </message>
    <message>
        <source>Sommet plat à la limite de l&apos;enregistrement : la mesure est saturée.</source>
        <translation>Flat top at the recording&apos;s limit: the measurement is saturated.</translation>
    </message>
    <message>
        <source>Bruit trop fort pour tracer une tangente : sa pente est incertaine de plus de 10 %.</source>
        <translation>Noise too strong to draw a tangent: its slope is uncertain by more than 10 %.</translation>
    </message>
    <message>
        <source>Réponse en S : le premier ordre ne convient pas (essayer Broïda ou Strejc).</source>
        <translation>S-shaped response: a first order does not fit (try Broïda or Strejc).</translation>
    </message>
    <message>
        <source>La réponse varie encore à la fin de l&apos;enregistrement : le procédé semble intégrateur.</source>
        <translation>The response is still changing at the end of the recording: the process looks integrating.</translation>
    </message>
    <message>
        <source>Les moindres carrés n&apos;ont pas convergé : les valeurs ne sont pas fiables.</source>
        <translation>The least-squares fit did not converge: the values are not reliable.</translation>
    </message>
    <message>
        <source>Tu/Ta dépasse la table de Strejc : l&apos;ordre 10 est retenu.</source>
        <translation>Tu/Ta is beyond Strejc&apos;s table: order 10 is taken.</translation>
    </message>
    <message>
        <source>trop peu de points après l&apos;échelon (il en faut au moins 8)</source>
        <translation>too few points after the step (at least 8 are needed)</translation>
    </message>
    <message>
        <source>les instants ne sont pas strictement croissants</source>
        <translation>the times are not strictly increasing</translation>
    </message>
    <message>
        <source>une valeur n&apos;est pas un nombre fini</source>
        <translation>a value is not a finite number</translation>
    </message>
    <message>
        <source>l&apos;instant de l&apos;échelon est hors de l&apos;enregistrement</source>
        <translation>the step time is outside the recording</translation>
    </message>
    <message>
        <source>la sortie ne varie pas plus que son bruit</source>
        <translation>the output does not change more than its noise</translation>
    </message>
    <message>
        <source>l&apos;échelon d&apos;entrée est nul</source>
        <translation>the input step is zero</translation>
    </message>
    <message>
        <source>la réponse n&apos;atteint pas un niveau que la construction demande</source>
        <translation>the response never reaches a level the construction needs</translation>
    </message>
    <message>
        <source>Tu/Ta de la ligne de la table retenue</source>
        <translation>Tu/Ta of the table&apos;s row taken</translation>
    </message>
    <message>
        <source>Tu/Ta lu comme une ligne de la table</source>
        <translation>Tu/Ta read as a row of the table</translation>
    </message>
    <message>
        <source>sans colonne d&apos;entrée, l&apos;instant de l&apos;échelon et le retard ne se distinguent pas : le retard est compté dans t0.</source>
        <translation>without an input column, the step instant and the delay cannot be told apart: the delay is counted in t0.</translation>
    </message>
    <message>
        <source>non identifié (négatif)</source>
        <translation>not identified (negative)</translation>
    </message>
    <message>
        <source>non identifié (intervalle plus large que la valeur)</source>
        <translation>not identified (interval wider than the value)</translation>
    </message>
    <message>
        <source>non identifié (intervalle plus large que l&apos;enregistrement)</source>
        <translation>not identified (interval wider than the recording)</translation>
    </message>
    <message>
        <source>non identifié (intervalle infini)</source>
        <translation>not identified (infinite interval)</translation>
    </message>
    <message>
        <source>la valeur trouvée est négative : le modèle ne convient pas à cette réponse.</source>
        <translation>the value found is negative: the model does not suit this response.</translation>
    </message>
    <message>
        <source>son intervalle à 95 % est plus large que la valeur elle-même : les mesures ne la distinguent pas de zéro.</source>
        <translation>its 95 % interval is wider than the value itself: the measurements do not tell it from zero.</translation>
    </message>
    <message>
        <source>son intervalle à 95 % est plus large que l&apos;enregistrement : le modèle ne convient pas ou ne peut pas être identifié sur ces mesures.</source>
        <translation>its 95 % interval is wider than the recording: the model does not suit these measurements or cannot be identified on them.</translation>
    </message>
    <message>
        <source>son intervalle à 95 % n&apos;est pas fini : les mesures ne permettent pas de l&apos;identifier.</source>
        <translation>its 95 % interval is not finite: the measurements do not allow it to be identified.</translation>
    </message>
    <message>
        <source>%1 non identifié : %2</source>
        <translation>%1 not identified: %2</translation>
    </message>
    <message>
        <source>%1 par unité d&apos;entrée</source>
        <translation>%1 per input unit</translation>
    </message>
    <message>
        <source>Le dépassement est trop faible devant le bruit (ζ au-delà d&apos;environ %1) : D1 et la pseudo-période ne se lisent pas.</source>
        <translation>The overshoot is too small against the noise (ζ above about %1): D1 and the pseudo-period cannot be read.</translation>
    </message>
</context>
<context>
    <name>asserv::MainWindow</name>
    <message>
        <source>Etude asservissement (réalisé par Tornavel)</source>
        <translation>Servo-control study (made by Tornavel)</translation>
    </message>
    <message>
        <source>système premier ordre</source>
        <translation>first-order system</translation>
    </message>
    <message>
        <source>système second ordre</source>
        <translation>second-order system</translation>
    </message>
    <message>
        <source>Exercice…</source>
        <translation>Exercise…</translation>
    </message>
    <message>
        <source>Exercice du premier ordre</source>
        <translation>First-order exercise</translation>
    </message>
    <message>
        <source>Exercice du second ordre</source>
        <translation>Second-order exercise</translation>
    </message>
    <message>
        <source>Ouvre une fenêtre d&apos;exercice : lire sur une courbe les valeurs caractéristiques et les faire vérifier.</source>
        <translation>Opens an exercise window: read the characteristic values off a curve and have them checked.</translation>
    </message>
    <message>
        <source>Analyse…</source>
        <translation>Analysis…</translation>
    </message>
    <message>
        <source>Analyse du système premier ordre</source>
        <translation>Analysis of the first-order system</translation>
    </message>
    <message>
        <source>Analyse du système second ordre</source>
        <translation>Analysis of the second-order system</translation>
    </message>
    <message>
        <source>Ouvre la fenêtre d&apos;analyse : pôles, diagramme de Bode et %1, qui suivent les curseurs</source>
        <translation>Opens the analysis window: poles, Bode plot and %1, which follow the sliders</translation>
    </message>
    <message>
        <source>réponse réduite</source>
        <translation>reduced response</translation>
    </message>
    <message>
        <source>abaques</source>
        <translation>charts</translation>
    </message>
    <message>
        <source>présentation</source>
        <translation>overview</translation>
    </message>
    <message>
        <source>Premier ordre</source>
        <translation>First order</translation>
    </message>
    <message>
        <source>Second ordre</source>
        <translation>Second order</translation>
    </message>
    <message>
        <source>Correction…</source>
        <translation>Correction…</translation>
    </message>
    <message>
        <source>Correction du système premier ordre</source>
        <translation>Correction of the first-order system</translation>
    </message>
    <message>
        <source>Correction du système second ordre</source>
        <translation>Correction of the second-order system</translation>
    </message>
    <message>
        <source>Ouvre la fenêtre de correction : un correcteur P, PI, à avance de phase ou PID devant le système, avec les lieux de Bode, de Black et de Nyquist, les marges, la réponse en boucle fermée et le réglage guidé</source>
        <translation>Opens the correction window: a P, PI, phase-lead or PID corrector in front of the system, with the Bode, Nichols and Nyquist plots, the margins, the closed-loop response and the guided tuning</translation>
    </message>
    <message>
        <source>Mesure…</source>
        <translation>Measure…</translation>
    </message>
    <message>
        <source>Mesure sur le système premier ordre</source>
        <translation>Measurement on the first-order system</translation>
    </message>
    <message>
        <source>Mesure sur le système second ordre</source>
        <translation>Measurement on the second-order system</translation>
    </message>
    <message>
        <source>Ouvre la fenêtre de mesure : identifier un enregistrement de réponse indicielle par un premier ordre, un premier ordre avec retard, un Strejc ou un intégrateur</source>
        <translation>Opens the measurement window: identify a recorded step response as a first order, a first order with a delay, a Strejc model or an integrator</translation>
    </message>
    <message>
        <source>Ouvre la fenêtre de mesure : identifier un enregistrement de réponse indicielle par un second ordre</source>
        <translation>Opens the measurement window: identify a recorded step response as a second order</translation>
    </message>
</context>
<context>
    <name>asserv::Measure</name>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Modèle : %1</source>
        <translation>Model: %1</translation>
    </message>
    <message>
        <source>Échelon d&apos;entrée Δu = %1</source>
        <translation>Input step Δu = %1</translation>
    </message>
    <message>
        <source>Repères automatiques</source>
        <translation>Automatic markers</translation>
    </message>
    <message>
        <source>Remettre les repères trouvés par le programme</source>
        <translation>Put back the markers the program found</translation>
    </message>
    <message>
        <source>Remet l&apos;instant de l&apos;échelon, la ligne de base et la valeur finale là où le programme les a trouvés, et identifie à nouveau.</source>
        <translation>Puts the step instant, the baseline and the final value back where the program found them, and identifies again.</translation>
    </message>
    <message>
        <source>retard</source>
        <translation>delay</translation>
    </message>
    <message>
        <source>ligne de base</source>
        <translation>baseline</translation>
    </message>
    <message>
        <source>valeur finale</source>
        <translation>final value</translation>
    </message>
    <message>
        <source>pente de l&apos;asymptote</source>
        <translation>slope of the asymptote</translation>
    </message>
    <message>
        <source>Méthode graphique</source>
        <translation>Graphical method</translation>
    </message>
    <message>
        <source>Moindres carrés</source>
        <translation>Least squares</translation>
    </message>
    <message>
        <source>K = Δy/Δu (Δu = %1)</source>
        <translation>K = Δy/Δu (Δu = %1)</translation>
    </message>
    <message>
        <source>écart quadratique moyen (RMS)</source>
        <translation>root mean square error (RMS)</translation>
    </message>
    <message>
        <source>%1 (méthode graphique)</source>
        <translation>%1 (graphical method)</translation>
    </message>
    <message>
        <source>%1 (moindres carrés)</source>
        <translation>%1 (least squares)</translation>
    </message>
    <message>
        <source>Résultats de l&apos;identification</source>
        <translation>Identification results</translation>
    </message>
    <message>
        <source>Avertissements</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>Aucun avertissement.</source>
        <translation>No warning.</translation>
    </message>
    <message>
        <source>Avertissements : %1</source>
        <translation>Warnings: %1</translation>
    </message>
    <message>
        <source>Réponse mesurée, modèle du premier ordre</source>
        <translation>Measured response, first-order model</translation>
    </message>
    <message>
        <source>Réponse mesurée, modèle du second ordre</source>
        <translation>Measured response, second-order model</translation>
    </message>
    <message>
        <source>Temps (s)</source>
        <translation>Time (s)</translation>
    </message>
    <message>
        <source>Sortie</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Résidu</source>
        <translation>Residual</translation>
    </message>
    <message>
        <source>Sortie (%1)</source>
        <translation>Output (%1)</translation>
    </message>
    <message>
        <source>Temps (%1)</source>
        <translation>Time (%1)</translation>
    </message>
    <message>
        <source>Résidus : pas d&apos;ajustement par les moindres carrés</source>
        <translation>Residuals: no least-squares fit</translation>
    </message>
    <message>
        <source>Résidus des moindres carrés (mesure − modèle)</source>
        <translation>Least-squares residuals (measurement − model)</translation>
    </message>
    <message>
        <source>ligne de base %1</source>
        <translation>baseline %1</translation>
    </message>
    <message>
        <source>valeur finale %1</source>
        <translation>final value %1</translation>
    </message>
    <message>
        <source>%1. Méthode graphique : %2.</source>
        <translation>%1. Graphical method: %2.</translation>
    </message>
    <message>
        <source>Moindres carrés : %1 ; R² = %2.</source>
        <translation>Least squares: %1; R² = %2.</translation>
    </message>
    <message>
        <source>l&apos;instant de l&apos;échelon</source>
        <translation>the step instant</translation>
    </message>
    <message>
        <source>la ligne de base</source>
        <translation>the baseline</translation>
    </message>
    <message>
        <source>la valeur finale</source>
        <translation>the final value</translation>
    </message>
    <message>
        <source>Repères : t0 = %1, ligne de base %2, valeur finale %3. Touches 1, 2 et 3 : choisir l&apos;instant de l&apos;échelon, la ligne de base ou la valeur finale (choisi : %4) ; flèches : le déplacer, Maj pour un petit pas ; gauche et droite posent l&apos;instant de l&apos;échelon sur l&apos;échantillon précédent ou suivant.</source>
        <translation>Markers: t0 = %1, baseline %2, final value %3. Keys 1, 2 and 3: choose the step instant, the baseline or the final value (chosen: %4); arrows: move it, Shift for a small step; Left and Right put the step instant on the previous or next sample.</translation>
    </message>
    <message>
        <source>identification-%1</source>
        <translation>identification-%1</translation>
    </message>
    <message>
        <source>temps</source>
        <translation>time</translation>
    </message>
    <message>
        <source>sortie</source>
        <translation>output</translation>
    </message>
    <message>
        <source>modèle méthode graphique</source>
        <translation>graphical method model</translation>
    </message>
    <message>
        <source>modèle moindres carrés</source>
        <translation>least-squares model</translation>
    </message>
    <message>
        <source>résidu</source>
        <translation>residual</translation>
    </message>
    <message>
        <source>Identification d&apos;une réponse indicielle : %1</source>
        <translation>Identification of a step response: %1</translation>
    </message>
    <message>
        <source>Enregistrement : %1</source>
        <translation>Recording: %1</translation>
    </message>
    <message>
        <source>Échelon à t0 = %1 s, Δu = %2 ; ligne de base %3, valeur finale %4.</source>
        <translation>Step at t0 = %1 s, Δu = %2; baseline %3, final value %4.</translation>
    </message>
    <message>
        <source>sortie (%1)</source>
        <translation>output (%1)</translation>
    </message>
    <message>
        <source>mesure</source>
        <translation>measurement</translation>
    </message>
    <message>
        <source>modèle, méthode graphique</source>
        <translation>model, graphical method</translation>
    </message>
    <message>
        <source>modèle, moindres carrés</source>
        <translation>model, least squares</translation>
    </message>
    <message>
        <source>constructions</source>
        <translation>constructions</translation>
    </message>
    <message>
        <source>Étude asservissement — compte rendu d&apos;identification</source>
        <translation>Servo-control study — identification report</translation>
    </message>
    <message>
        <source>Strejc d&apos;ordre %1 approché par un second ordre à deux pôles égaux (ζ = 1, ω0 = %2 rad/s) avec un retard de %3 s : même temps moyen et même dispersion de la réponse.</source>
        <translation>Strejc model of order %1 approximated by a second order with two equal poles (ζ = 1, ω0 = %2 rad/s) and a delay of %3 s: the same mean time and spread of the response.</translation>
    </message>
    <message>
        <source>Les moindres carrés n&apos;ont pas convergé : la méthode graphique est utilisée.</source>
        <translation>The least squares did not converge: the graphical method is used.</translation>
    </message>
    <message>
        <source>Les moindres carrés n&apos;identifient pas %1 : la méthode graphique est utilisée.</source>
        <translation>The least squares do not identify %1: the graphical method is used.</translation>
    </message>
    <message>
        <source>Le retard identifié est négatif : le procédé est pris sans retard.</source>
        <translation>The identified delay is negative: the process is taken without a delay.</translation>
    </message>
    <message>
        <source>Méthode graphique : 63 % de la variation (τ), tangente à l&apos;origine, temps de réponse à 5 %.</source>
        <translation>Graphical method: 63 % of the change (τ), tangent at the origin, 5 % response time.</translation>
    </message>
    <message>
        <source>Méthode graphique de Strejc : tangente au point d&apos;inflexion, Tu et Ta, ordre n lu dans la table.</source>
        <translation>Strejc&apos;s graphical method: tangent at the inflection point, Tu and Ta, order n read in the table.</translation>
    </message>
    <message>
        <source>Méthode graphique : asymptote de la réponse (pente K·Δu) et son croisement avec la ligne de base (τ).</source>
        <translation>Graphical method: the response&apos;s asymptote (slope K·Δu) and where it crosses the baseline (τ).</translation>
    </message>
    <message>
        <source>Méthode graphique : premier dépassement D1 (ζ) et pseudo-période (ω0).</source>
        <translation>Graphical method: first overshoot D1 (ζ) and pseudo-period (ω0).</translation>
    </message>
    <message>
        <source>Puis moindres carrés à partir de ces valeurs, avec leurs intervalles à 95 %.</source>
        <translation>Then least squares starting from these values, with their 95 % intervals.</translation>
    </message>
    <message>
        <source>colonne %1</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>Mesure sur le système premier ordre</source>
        <translation>Measurement on the first-order system</translation>
    </message>
    <message>
        <source>Mesure sur le système second ordre</source>
        <translation>Measurement on the second-order system</translation>
    </message>
    <message>
        <source>Ouvrir…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Ouvrir un enregistrement</source>
        <translation>Open a recording</translation>
    </message>
    <message>
        <source>Choisit un fichier de mesure (CSV ou texte) ; on peut aussi le déposer sur la fenêtre.</source>
        <translation>Chooses a measurement file (CSV or text); it can also be dropped on the window.</translation>
    </message>
    <message>
        <source>Aucun enregistrement : « Ouvrir… » ou déposez un fichier sur la fenêtre.</source>
        <translation>No recording: “Open…” or drop a file on the window.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Corriger ce modèle…</source>
        <translation>Correct this model…</translation>
    </message>
    <message>
        <source>Corriger ce modèle</source>
        <translation>Correct this model</translation>
    </message>
    <message>
        <source>Ouvre la fenêtre de correction avec le modèle identifié comme procédé.</source>
        <translation>Opens the correction window with the identified model as its process.</translation>
    </message>
    <message>
        <source>Exporter CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <source>Exporter les données, le modèle et les résidus en CSV</source>
        <translation>Export the data, the model and the residuals as CSV</translation>
    </message>
    <message>
        <source>Rapport PDF…</source>
        <translation>PDF report…</translation>
    </message>
    <message>
        <source>Écrire le compte rendu de l&apos;identification en PDF</source>
        <translation>Write the identification&apos;s lab report as PDF</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fermer la fenêtre de mesure</source>
        <translation>Close the measurement window</translation>
    </message>
    <message>
        <source>Lecture du fichier</source>
        <translation>Reading the file</translation>
    </message>
    <message>
        <source>Séparateur des colonnes</source>
        <translation>Column separator</translation>
    </message>
    <message>
        <source>Séparateur :</source>
        <translation>Separator:</translation>
    </message>
    <message>
        <source>Marque décimale</source>
        <translation>Decimal mark</translation>
    </message>
    <message>
        <source>Marque décimale :</source>
        <translation>Decimal mark:</translation>
    </message>
    <message>
        <source>Encodage des caractères</source>
        <translation>Character encoding</translation>
    </message>
    <message>
        <source>Encodage :</source>
        <translation>Encoding:</translation>
    </message>
    <message>
        <source>Lignes d&apos;en-tête avant les données</source>
        <translation>Header lines before the data</translation>
    </message>
    <message>
        <source>Lignes d&apos;en-tête :</source>
        <translation>Header lines:</translation>
    </message>
    <message>
        <source>Ligne des unités sous les noms</source>
        <translation>Units line under the names</translation>
    </message>
    <message>
        <source>Ce qui a été lu</source>
        <translation>What was read</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Unité</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Colonnes du fichier</source>
        <translation>Columns of the file</translation>
    </message>
    <message>
        <source>Signaux</source>
        <translation>Signals</translation>
    </message>
    <message>
        <source>Colonne du temps</source>
        <translation>Time column</translation>
    </message>
    <message>
        <source>Temps :</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>Colonne de la sortie</source>
        <translation>Output column</translation>
    </message>
    <message>
        <source>Sortie :</source>
        <translation>Output:</translation>
    </message>
    <message>
        <source>Colonne de l&apos;entrée</source>
        <translation>Input column</translation>
    </message>
    <message>
        <source>Entrée :</source>
        <translation>Input:</translation>
    </message>
    <message>
        <source>Échelon d&apos;entrée Δu</source>
        <translation>Input step Δu</translation>
    </message>
    <message>
        <source>La hauteur de l&apos;échelon appliqué, quand le fichier n&apos;a pas de colonne d&apos;entrée.</source>
        <translation>The height of the step applied, when the file has no input column.</translation>
    </message>
    <message>
        <source>Échelon d&apos;entrée :</source>
        <translation>Input step:</translation>
    </message>
    <message>
        <source>Échelons trouvés</source>
        <translation>Steps found</translation>
    </message>
    <message>
        <source>Échelons trouvés :</source>
        <translation>Steps found:</translation>
    </message>
    <message>
        <source>Identification</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>Modèle identifié</source>
        <translation>Identified model</translation>
    </message>
    <message>
        <source>Modèle :</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>Méthode</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Enregistrements (*.csv *.txt *.dat *.tsv);;Tous les fichiers (*)</source>
        <translation>Recordings (*.csv *.txt *.dat *.tsv);;All files (*)</translation>
    </message>
    <message>
        <source>Lecture de « %1 » impossible : %2</source>
        <translation>Cannot read “%1”: %2</translation>
    </message>
    <message>
        <source>Fichier : %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Disposition : %1</source>
        <translation>Layout: %1</translation>
    </message>
    <message>
        <source>%1 points, données à partir de la ligne %2</source>
        <translation>%1 points, data from line %2</translation>
    </message>
    <message>
        <source>Origine des temps : %1 %2</source>
        <translation>Time origin: %1 %2</translation>
    </message>
    <message>
        <source> (comptés depuis le déclenchement)</source>
        <translation> (counted from the trigger)</translation>
    </message>
    <message>
        <source>Valeurs manquantes ignorées : %1</source>
        <translation>Missing values skipped: %1</translation>
    </message>
    <message>
        <source>Lignes incomplètes écartées : %1</source>
        <translation>Incomplete rows left out: %1</translation>
    </message>
    <message>
        <source>Lignes sans nombre écartées : %1</source>
        <translation>Lines without numbers left out: %1</translation>
    </message>
    <message>
        <source>aucune</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Aucun échelon trouvé : tout l&apos;enregistrement</source>
        <translation>No step found: the whole recording</translation>
    </message>
    <message>
        <source>entrée</source>
        <translation>input</translation>
    </message>
    <message>
        <source>Échelon %1 à t = %2 %3 (%4 : %5 → %6)</source>
        <translation>Step %1 at t = %2 %3 (%4: %5 → %6)</translation>
    </message>
    <message>
        <source>Calcul impossible : %1.</source>
        <translation>Cannot compute: %1.</translation>
    </message>
    <message>
        <source>Moindres carrés impossibles : %1</source>
        <translation>Least squares impossible: %1</translation>
    </message>
    <message>
        <source>Moindres carrés impossibles : %1.</source>
        <translation>Least squares impossible: %1.</translation>
    </message>
    <message>
        <source>%1 identifié sur « %2 » (%3)</source>
        <translation>%1 identified on “%2” (%3)</translation>
    </message>
    <message>
        <source>-identification</source>
        <translation>-identification</translation>
    </message>
    <message>
        <source>Exporter les données</source>
        <translation>Export the data</translation>
    </message>
    <message>
        <source>Données CSV (*.csv)</source>
        <translation>CSV data (*.csv)</translation>
    </message>
    <message>
        <source>Rapport PDF</source>
        <translation>PDF report</translation>
    </message>
    <message>
        <source>Document PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>%1 : pente %2 /s</source>
        <translation>%1: slope %2 /s</translation>
    </message>
    <message>
        <source>Le nom et l&apos;unité de chaque colonne se corrigent sur place (double clic ou F2) ; un temps en ms, µs ou min est compté en secondes.</source>
        <translation>Each column&apos;s name and unit can be corrected in place (double click or F2); a time in ms, µs or min is counted in seconds.</translation>
    </message>
    <message>
        <source>Temps lu en %1, compté en secondes</source>
        <translation>Time read in %1, counted in seconds</translation>
    </message>
    <message>
        <source>Temps compté depuis le premier point</source>
        <translation>Time counted from the first point</translation>
    </message>
    <message>
        <source>L&apos;origine des temps au premier point plutôt que celle du fichier (le déclenchement d&apos;un oscilloscope).</source>
        <translation>The time origin at the first point rather than the file&apos;s (an oscilloscope&apos;s trigger).</translation>
    </message>
    <message>
        <source> (le premier point, à %1 dans le fichier)</source>
        <translation> (the first point, at %1 in the file)</translation>
    </message>
    <message>
        <source>Sinon, corrigez son unité dans le tableau des colonnes.</source>
        <translation>Otherwise, correct its unit in the table of columns.</translation>
    </message>
    <message>
        <source>Tu/Ta = %1 se lit comme la ligne n = %2 de la table de Strejc (Tu/Ta = %3 à trois décimales) : n = %2, sans retard.</source>
        <translation>Tu/Ta = %1 reads as the row n = %2 of Strejc&apos;s table (Tu/Ta = %3 to three decimals): n = %2, no delay.</translation>
    </message>
    <message>
        <source>Tu/Ta = %1 : la ligne n = %2 de la table de Strejc (Tu/Ta = %3) est la plus grande qui ne le dépasse pas ; le reste de Tu est un retard.</source>
        <translation>Tu/Ta = %1: the row n = %2 of Strejc&apos;s table (Tu/Ta = %3) is the largest not above it; the rest of Tu is a delay.</translation>
    </message>
    <message>
        <source>n = %1 (Tu/Ta = %2)</source>
        <translation>n = %1 (Tu/Ta = %2)</translation>
    </message>
    <message>
        <source>ligne de la table</source>
        <translation>table row</translation>
    </message>
    <message>
        <source>%1, sans retard</source>
        <translation>%1, no delay</translation>
    </message>
    <message>
        <source>%1 + retard</source>
        <translation>%1 + delay</translation>
    </message>
    <message>
        <source>%1 : t = %2</source>
        <translation>%1: t = %2</translation>
    </message>
    <message>
        <source>%1 : τ = %2</source>
        <translation>%1: τ = %2</translation>
    </message>
    <message>
        <source> ; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>Méthode graphique de Broïda : points à 28 % et 40 % de la variation, τ = %1 (t40 − t28), retard = %2 t28 − %3 t40.</source>
        <translation>Broïda&apos;s graphical method: points at 28 % and 40 % of the change, τ = %1 (t40 − t28), delay = %2 t28 − %3 t40.</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Échelon d&apos;entrée « %1 » : tapez un nombre non nul, par exemple 1 ou %2.</source>
        <translation>Input step “%1”: type a non-zero number, for example 1 or %2.</translation>
    </message>
</context>
<context>
    <name>asserv::Pictures</name>
    <message>
        <source>Réducteur</source>
        <translation>Gearbox</translation>
    </message>
    <message>
        <source>Capteur</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Moteur</source>
        <translation>Motor</translation>
    </message>
    <message>
        <source>vitesse angulaire</source>
        <translation>angular speed</translation>
    </message>
    <message>
        <source>Hélice</source>
        <translation>Propeller</translation>
    </message>
    <message>
        <source>ωc : Vitesse de consigne</source>
        <translation>ωc: Setpoint speed</translation>
    </message>
    <message>
        <source>ωm : Vitesse angulaire du moteur</source>
        <translation>ωm: Motor&apos;s angular speed</translation>
    </message>
    <message>
        <source>ωh : Vitesse angulaire hélice mesurée par le capteur</source>
        <translation>ωh: Propeller angular speed measured by the sensor</translation>
    </message>
    <message>
        <source>U2 : tension alimentation moteur</source>
        <translation>U2: Motor supply voltage</translation>
    </message>
    <message>
        <source>U1 : Signal de sortie capteur</source>
        <translation>U1: Sensor output signal</translation>
    </message>
    <message>
        <source>position angulaire</source>
        <translation>angular position</translation>
    </message>
    <message>
        <source>Θs : Angle de rotation spot mesuré par le capteur</source>
        <translation>Θs: Spotlight angle measured by the sensor</translation>
    </message>
    <message>
        <source>Θm : Angle de rotation moteur</source>
        <translation>Θm: Motor angle of rotation</translation>
    </message>
    <message>
        <source>Θc : Angle de consigne</source>
        <translation>Θc: Setpoint angle</translation>
    </message>
    <message>
        <source>ωm : vitesse angulaire</source>
        <translation>ωm: angular speed</translation>
    </message>
</context>
<context>
    <name>asserv::Plot</name>
    <message>
        <source>Curseur : %1.</source>
        <translation>Cursor: %1.</translation>
    </message>
    <message>
        <source>Impossible d&apos;imprimer : l&apos;imprimante n&apos;a pas pu être ouverte.</source>
        <translation>Cannot print: the printer could not be opened.</translation>
    </message>
    <message>
        <source>Impossible d&apos;imprimer : la page n&apos;a pas pu être achevée.</source>
        <translation>Cannot print: the page could not be finished.</translation>
    </message>
    <message>
        <source>Copier l&apos;image</source>
        <translation>Copy image</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image…</source>
        <translation>Save image…</translation>
    </message>
    <message>
        <source>Enregistrer les données…</source>
        <translation>Save data…</translation>
    </message>
    <message>
        <source>Imprimer…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Enregistrement impossible</source>
        <translation>Cannot save</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>Image PNG (*.png);;Image SVG (*.svg)</source>
        <translation>PNG image (*.png);;SVG image (*.svg)</translation>
    </message>
    <message>
        <source>Enregistrer les données</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>Données CSV (*.csv)</source>
        <translation>CSV data (*.csv)</translation>
    </message>
</context>
<context>
    <name>asserv::Recording</name>
    <message>
        <source>Le fichier ne peut pas être ouvert.</source>
        <translation>The file cannot be opened.</translation>
    </message>
    <message>
        <source>Le fichier « %1 » ne peut pas être ouvert.</source>
        <translation>The file “%1” cannot be opened.</translation>
    </message>
    <message>
        <source>Le fichier est vide : il n&apos;a aucune ligne de données.</source>
        <translation>The file is empty: it has no line of data.</translation>
    </message>
    <message>
        <source>Le fichier n&apos;est pas un texte lisible dans cet encodage (ligne %1) : choisissez un autre encodage, ou vérifiez qu&apos;il s&apos;agit bien d&apos;un fichier de mesures en texte.</source>
        <translation>The file is not readable text in this encoding (line %1): choose another encoding, or check that it is a text file of measurements.</translation>
    </message>
    <message>
        <source>Le fichier n&apos;est pas un texte lisible dans cet encodage : choisissez un autre encodage, ou vérifiez qu&apos;il s&apos;agit bien d&apos;un fichier de mesures en texte.</source>
        <translation>The file is not readable text in this encoding: choose another encoding, or check that it is a text file of measurements.</translation>
    </message>
    <message>
        <source>La colonne %1 ne contient aucun nombre.</source>
        <translation>Column %1 holds no number.</translation>
    </message>
    <message>
        <source>Aucune colonne de nombres n&apos;a été trouvée : vérifiez le séparateur, la marque décimale et le nombre de lignes d&apos;en-tête.</source>
        <translation>No column of numbers was found: check the separator, the decimal mark and the number of header lines.</translation>
    </message>
    <message>
        <source>Trop peu de points lisibles (%1) : il en faut au moins %2.</source>
        <translation>Too few readable points (%1): at least %2 are needed.</translation>
    </message>
    <message>
        <source>Le temps ne croît pas à la ligne %1 (colonne %2) : chaque instant doit suivre le précédent.</source>
        <translation>The time does not increase at line %1 (column %2): each instant must come after the previous one.</translation>
    </message>
    <message>
        <source>La colonne %1 n&apos;existe pas : le fichier en a %2.</source>
        <translation>Column %1 does not exist: the file has %2.</translation>
    </message>
    <message>
        <source>La colonne %1 est choisie deux fois : le temps, la sortie et l&apos;entrée doivent être des colonnes différentes.</source>
        <translation>Column %1 is chosen twice: the time, the output and the input must be different columns.</translation>
    </message>
    <message>
        <source>tableau</source>
        <translation>table</translation>
    </message>
    <message>
        <source>export d&apos;acquisition (une colonne de temps par courbe)</source>
        <translation>acquisition export (one time column per curve)</translation>
    </message>
    <message>
        <source>oscilloscope (numéro d&apos;échantillon, début et pas dans l&apos;en-tête)</source>
        <translation>oscilloscope (sample number, start and increment in the header)</translation>
    </message>
    <message>
        <source>oscilloscope (deux lignes d&apos;en-tête)</source>
        <translation>oscilloscope (two header lines)</translation>
    </message>
    <message>
        <source>oscilloscope (réglages dans les trois premières colonnes)</source>
        <translation>oscilloscope (settings in the first three columns)</translation>
    </message>
    <message>
        <source>point-virgule</source>
        <translation>semicolon</translation>
    </message>
    <message>
        <source>virgule</source>
        <translation>comma</translation>
    </message>
    <message>
        <source>tabulation</source>
        <translation>tab</translation>
    </message>
    <message>
        <source>espace</source>
        <translation>space</translation>
    </message>
    <message>
        <source>point</source>
        <translation>point</translation>
    </message>
    <message>
        <source>Temps de la colonne %1 sans unité, en nombres entiers à partir de %2 : lu en millisecondes (le compte millis() d&apos;un microcontrôleur).</source>
        <translation>Time of column %1 without a unit, in whole numbers from %2: read in milliseconds (a microcontroller&apos;s millis() count).</translation>
    </message>
</context>
<context>
    <name>asserv::RunComparison</name>
    <message>
        <source>K = %1 ; τ = %2 ; %3 tr/mn</source>
        <translation>K = %1; τ = %2; %3 rpm</translation>
    </message>
    <message>
        <source>premier-ordre_K%1_tau%2_%3trmn</source>
        <translation>first-order_K%1_tau%2_%3rpm</translation>
    </message>
    <message>
        <source>second-ordre_K%1_zeta%2_tau%3_%4deg</source>
        <translation>second-order_K%1_zeta%2_tau%3_%4deg</translation>
    </message>
    <message>
        <source>Enregistrement impossible</source>
        <translation>Cannot save</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>Image PNG (*.png);;Image SVG (*.svg)</source>
        <translation>PNG image (*.png);;SVG image (*.svg)</translation>
    </message>
    <message>
        <source>Enregistrer les données</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>Données CSV (*.csv)</source>
        <translation>CSV data (*.csv)</translation>
    </message>
    <message>
        <source>Système premier ordre : fréquence de rotation de l&apos;hélice</source>
        <translation>First-order system: propeller speed</translation>
    </message>
    <message>
        <source>Système second ordre : angle de la lampe</source>
        <translation>Second-order system: lamp angle</translation>
    </message>
    <message>
        <source>Paramètres : </source>
        <translation>Parameters: </translation>
    </message>
    <message>
        <source>Tracé conservé : </source>
        <translation>Kept plot: </translation>
    </message>
</context>
<context>
    <name>asserv::SceneUnavailable</name>
    <message>
        <source>Vue 3D indisponible : la version d&apos;OpenGL de cette machine est trop ancienne pour dessiner la scène.</source>
        <translation>3D view unavailable: this machine&apos;s OpenGL version is too old to draw the scene.</translation>
    </message>
    <message>
        <source>Vue 3D indisponible : le contexte OpenGL a été perdu.</source>
        <translation>3D view unavailable: the OpenGL context was lost.</translation>
    </message>
    <message>
        <source>Vue 3D indisponible : OpenGL n&apos;a pas pu être initialisé sur cette machine.</source>
        <translation>3D view unavailable: OpenGL could not be initialised on this machine.</translation>
    </message>
</context>
<context>
    <name>asserv::StudyPage</name>
    <message>
        <source>Superposer</source>
        <translation>Overlay</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>asserv::StudyTable</name>
    <message>
        <source>
Analyse :
  study-table first|second ... --bode [--from W --to W --points N]
                        diagramme de Bode en CSV omega,gain_db,phase_deg :
                        N pulsations (rad/s) réparties sur une échelle
                        logarithmique de W à W ; par défaut 201, deux
                        décades de part et d&apos;autre de la cassure
  study-table first|second ... --poles
                        pôles en boucle fermée en CSV re,im (rad/s)
  study-table reduced-time [--from Z --to Z --points N]
                        abaques du second ordre en CSV zeta,tr5_omega0,d1 :
                        temps de réponse réduit tr5%·ω0 et premier
                        dépassement D1 (%, vide dès zeta = 1) pour N
                        amortissements répartis sur une échelle
                        logarithmique ; par défaut 201 de 0.01 à 10
  Pour --bode et --poles, la consigne (--setpoint) est facultative ;
  --poles n&apos;a pas besoin du gain.
</source>
        <translation>
Analysis:
  study-table first|second ... --bode [--from W --to W --points N]
                        Bode plot as CSV omega,gain_db,phase_deg:
                        N angular frequencies (rad/s) spread on a
                        logarithmic scale from W to W; by default 201, two
                        decades either side of the corner
  study-table first|second ... --poles
                        closed-loop poles as CSV re,im (rad/s)
  study-table reduced-time [--from Z --to Z --points N]
                        second-order charts as CSV zeta,tr5_omega0,d1:
                        reduced response time t5%·ω0 and first
                        overshoot D1 (%, empty from zeta = 1) for N
                        damping ratios spread on a logarithmic
                        scale; by default 201 from 0.01 to 10
  For --bode and --poles, the setpoint (--setpoint) is optional;
  --poles does not need the gain.
</translation>
    </message>
    <message>
        <source>« %1 »</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>option %1 : %2 n&apos;est pas un nombre</source>
        <translation>option %1: %2 is not a number</translation>
    </message>
    <message>
        <source>option %1 : %2 n&apos;est pas un nombre de points entier de 2 à 1000000</source>
        <translation>option %1: %2 is not a whole number of points from 2 to 1000000</translation>
    </message>
    <message>
        <source>option inconnue %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>option %1 donnée deux fois</source>
        <translation>option %1 given twice</translation>
    </message>
    <message>
        <source>option %1 : valeur manquante</source>
        <translation>option %1: missing value</translation>
    </message>
    <message>
        <source>%1 à %2 par pas de %3</source>
        <translation>%1 to %2 in steps of %3</translation>
    </message>
    <message>
        <source>option %1 : %2 est hors de l&apos;intervalle accepté, %3</source>
        <translation>option %1: %2 is outside the accepted range %3</translation>
    </message>
    <message>
        <source>option %1 manquante (%2)</source>
        <translation>missing option %1 (%2)</translation>
    </message>
    <message>
        <source>option --from : %1 doit être strictement positif</source>
        <translation>option --from: %1 must be strictly positive</translation>
    </message>
    <message>
        <source>option --to : la fin (%1) doit dépasser le début (%2)</source>
        <translation>option --to: the end (%1) must be beyond the start (%2)</translation>
    </message>
    <message>
        <source>--bode et --poles ne vont pas ensemble</source>
        <translation>--bode and --poles do not go together</translation>
    </message>
    <message>
        <source>option %1 : seulement avec --bode</source>
        <translation>option %1: only with --bode</translation>
    </message>
    <message>
        <source>option --damping : seulement pour le second ordre</source>
        <translation>option --damping: only for the second order</translation>
    </message>
    <message>
        <source>le gain fixe le niveau du diagramme</source>
        <translation>the gain sets the level of the plot</translation>
    </message>
    <message>
        <source>constante de temps : 1 à 5</source>
        <translation>time constant: 1 to 5</translation>
    </message>
    <message>
        <source>coefficient d&apos;amortissement : 0.1 à 0.99</source>
        <translation>damping ratio: 0.1 to 0.99</translation>
    </message>
    <message>
        <source>gain nul : le gain en décibels n&apos;est pas défini</source>
        <translation>zero gain: the gain in decibels is not defined</translation>
    </message>
    <message>
        <source>la pulsation de début</source>
        <translation>the starting angular frequency</translation>
    </message>
    <message>
        <source>l&apos;amortissement de début</source>
        <translation>the starting damping ratio</translation>
    </message>
    <message>
        <source>Utilisation : study-table first --gain G --tau T --setpoint V
              study-table second --gain G --damping Z --setpoint A [--tau T]
              study-table first|second ... --characteristics

Affiche en CSV la réponse indicielle d&apos;une étude, telle que la fenêtre
d&apos;Étude asservissement la trace : 193 lignes de 0 à 24 s, colonnes
time,setpoint,response,readout (temps, consigne, réponse à 21 chiffres
significatifs, valeur affichée). Chaque valeur est prise comme le curseur
correspondant la donnerait.

Études :
  first                 système premier ordre (vitesse de l&apos;hélice)
  second                système second ordre (angle du projecteur)

Options (valeurs acceptées, comme sur les curseurs) :
  --gain G              gain : 0 à 1
  --tau T               constante de temps : 1 à 5 (second ordre :
                        facultative, 1 par défaut ; pulsation propre 1/T)
  --damping Z           coefficient d&apos;amortissement (second ordre) :
                        0.1 à 0.99
  --setpoint V          consigne : vitesse angulaire de 0 à 3000
                        (premier ordre), angle de 0 à 360 (second ordre)
  --characteristics     affiche les valeurs caractéristiques (valeur
                        finale, constante de temps, temps de réponse à 5 %,
                        dépassement…) en CSV name,value,unit au lieu de
                        la réponse ; une valeur non définie est vide
  --lang fr|en          langue des messages : français ou anglais (par
                        défaut, la première des langues préférées de
                        l&apos;utilisateur que le programme connaît, le
                        français sinon)
  -h, --help            affiche cette aide et quitte
  -v, --version         affiche la version et quitte

Codes de sortie : 0 table écrite, 1 erreur de calcul du modèle,
2 mauvaise utilisation (message sur la sortie d&apos;erreur).
</source>
        <translation>Usage: study-table first --gain G --tau T --setpoint V
       study-table second --gain G --damping Z --setpoint A [--tau T]
       study-table first|second ... --characteristics

Prints as CSV the step response of a study, as the window of the
Servo-control study plots it: 193 lines from 0 to 24 s, columns
time,setpoint,response,readout (time, setpoint, response to 21 significant
digits, value shown). Each value is taken as the matching slider would
deliver it.

Studies:
  first                 first-order system (propeller speed)
  second                second-order system (spotlight angle)

Options (accepted values, as on the sliders):
  --gain G              gain: 0 to 1
  --tau T               time constant: 1 to 5 (second order: optional,
                        1 by default; natural angular frequency 1/T)
  --damping Z           damping ratio (second order): 0.1 to 0.99
  --setpoint V          setpoint: angular speed from 0 to 3000
                        (first order), angle from 0 to 360 (second order)
  --characteristics     prints the characteristic values (final value,
                        time constant, 5 % response time, overshoot...)
                        as CSV name,value,unit instead of the response;
                        an undefined value is empty
  --lang fr|en          language of the messages: French or English (by
                        default, the first of the user&apos;s preferred
                        languages that the program has, French otherwise)
  -h, --help            prints this help and quits
  -v, --version         prints the version and quits

Exit statuses: 0 table written, 1 error computing the model,
2 misuse (message on the error stream).
</translation>
    </message>
    <message>
        <source>Utilisation : study-table sheet --study first|second|both --from N --count C
                                --output FICHIER.pdf [--answers FICHIER.pdf]
                                [--answers-csv FICHIER.csv]

Écrit une feuille d&apos;exercices d&apos;identification (A4, deux exercices par
page) : pour chaque exercice, la réponse indicielle imprimée sur papier
millimétré et les questions. L&apos;exercice N de la feuille est l&apos;exercice N
de la fenêtre « Exercice… » du programme.

Options :
  --study first|second|both  premier ordre, second ordre, ou les deux
                             (l&apos;exercice N de chaque étude)
  --from N                   premier numéro d&apos;exercice, de 1 à 9999
  --count C                  nombre de numéros, de 1 à 200
  --output FICHIER.pdf       la feuille d&apos;exercices
  --answers FICHIER.pdf      le corrigé (facultatif)
  --answers-csv FICHIER.csv  les réponses exactes en CSV (facultatif) :
                             exercise,study,gain,tau,damping,omega0,
                             setpoint,unit,final,t63,tr5,d1,t1,pseudo_period
  -h, --help                 affiche cette aide et quitte

Codes de sortie : 0 fichiers écrits, 1 échec d&apos;écriture (rien n&apos;est laissé
à moitié écrit), 2 mauvaise utilisation (aucun fichier écrit).
</source>
        <translation>Usage: study-table sheet --study first|second|both --from N --count C
                         --output FILE.pdf [--answers FILE.pdf]
                         [--answers-csv FILE.csv]

Writes an identification exercise sheet (A4, two exercises a page): for
each exercise, the step response printed on graph paper and the
questions. Exercise N of the sheet is exercise N of the program&apos;s
&quot;Exercise…&quot; window.

Options:
  --study first|second|both  first order, second order, or both
                             (exercise N of each study)
  --from N                   first exercise number, from 1 to 9999
  --count C                  how many numbers, from 1 to 200
  --output FILE.pdf          the exercise sheet
  --answers FILE.pdf         the answer key (optional)
  --answers-csv FILE.csv     the exact answers as CSV (optional):
                             exercise,study,gain,tau,damping,omega0,
                             setpoint,unit,final,t63,tr5,d1,t1,pseudo_period
  -h, --help                 prints this help and quits

Exit statuses: 0 files written, 1 writing failed (nothing is left half
written), 2 misuse (no file written).
</translation>
    </message>
    <message>
        <source>option %1 : « %2 » n&apos;est pas un nombre entier</source>
        <translation>option %1: &quot;%2&quot; is not a whole number</translation>
    </message>
    <message>
        <source>option inconnue « %1 »</source>
        <translation>unknown option &quot;%1&quot;</translation>
    </message>
    <message>
        <source>option %1 manquante</source>
        <translation>missing option %1</translation>
    </message>
    <message>
        <source>étude inconnue « %1 » : first, second ou both</source>
        <translation>unknown study &quot;%1&quot;: first, second or both</translation>
    </message>
    <message>
        <source>le même fichier « %1 » est donné pour deux documents</source>
        <translation>the same file &quot;%1&quot; is given for two documents</translation>
    </message>
    <message>
        <source>Voir « study-table sheet --help ».</source>
        <translation>See &quot;study-table sheet --help&quot;.</translation>
    </message>
    <message>
        <source>option %1 : « %2 » n&apos;est pas un nombre (accepté : %3)</source>
        <translation>option %1: &apos;%2&apos; is not a number (accepted: %3)</translation>
    </message>
    <message>
        <source>étude manquante : « first » ou « second »</source>
        <translation>missing study: &apos;first&apos; or &apos;second&apos;</translation>
    </message>
    <message>
        <source>étude inconnue « %1 » : « first » ou « second »</source>
        <translation>unknown study &apos;%1&apos;: &apos;first&apos; or &apos;second&apos;</translation>
    </message>
    <message>
        <source>option %1 : valeur manquante (accepté : %2)</source>
        <translation>option %1: missing value (accepted: %2)</translation>
    </message>
    <message>
        <source>option %1 manquante (accepté : %2)</source>
        <translation>missing option %1 (accepted: %2)</translation>
    </message>
    <message>
        <source>langue inconnue « %1 » (%2)</source>
        <translation>unknown language &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>study-table sheet : </source>
        <translation>study-table sheet: </translation>
    </message>
    <message>
        <source>
Identification :
  study-table identify FICHIER [options]
                        identifie un modèle sur un échelon d&apos;un
                        enregistrement (study-table identify --help)
</source>
        <translation>
Identification:
  study-table identify FILE [options]
                        identifies a model on a step of a
                        recording (study-table identify --help)
</translation>
    </message>
    <message>
        <source>Utilisation : study-table identify FICHIER [--time C] [--output C] [--input C]
                [--input-step A] [--step N]
                [--model first|first-delay|second|strejc|integrator]
                [--method graphical|least-squares] [--segments]

Identifie un modèle sur la réponse à un échelon d&apos;un enregistrement
(fichier texte d&apos;un banc, d&apos;un oscilloscope...) et affiche ses paramètres
en CSV parameter,value,low95,high95,unit,status : gain, constante de
temps, retard, ordre, amortissement, pulsation propre, instant de
l&apos;échelon (t0), valeur initiale (baseline), valeur finale (final), avec
l&apos;intervalle de confiance à 95 % des moindres carrés (vide pour la
méthode graphique) et l&apos;unité des colonnes. Une valeur non identifiée
(retard négatif, intervalle plus large que la valeur ou infini) n&apos;a pas
de nombre : status dit pourquoi. Les avertissements vont sur la sortie
d&apos;erreur, comme la remarque qu&apos;un temps sans unité en nombres entiers à
partir de 1000 est lu en millisecondes.

Options :
  --time C              colonne du temps (numérotées à partir de 1 ; par
                        défaut la première colonne numérique)
  --output C            colonne de la sortie (par défaut la dernière
                        colonne numérique)
  --input C             colonne de l&apos;entrée (par défaut celle nommée
                        comme la commande : tension, commande, consigne,
                        entrée, PWM, u... ; sans entrée, l&apos;instant de
                        l&apos;échelon est lui aussi identifié)
  --input-step A        hauteur de l&apos;échelon d&apos;entrée sans colonne
                        d&apos;entrée (1 par défaut)
  --step N              le N-ième échelon trouvé (le premier par défaut)
  --model M             first (premier ordre, par défaut), first-delay
                        (premier ordre avec retard, Broïda), strejc,
                        integrator (intégrateur), second (second ordre)
  --method M            least-squares (moindres carrés, par défaut) ou
                        graphical (constructions du cours)
  --segments            affiche les échelons trouvés en CSV
                        step,t0,input_before,input_after au lieu du modèle
  -h, --help            affiche cette aide et quitte

Codes de sortie : 0 table écrite, 1 erreur de calcul, 2 fichier ou
argument inutilisable (message sur la sortie d&apos;erreur).
</source>
        <translation>Usage: study-table identify FILE [--time C] [--output C] [--input C]
                [--input-step A] [--step N]
                [--model first|first-delay|second|strejc|integrator]
                [--method graphical|least-squares] [--segments]

Identifies a model on the step response of a recording (text file of a
bench, an oscilloscope...) and prints its parameters as CSV
parameter,value,low95,high95,unit,status: gain, time constant, delay,
order, damping, natural frequency, step time (t0), initial value
(baseline), final value (final), with the least-squares 95 % confidence
interval (empty for the graphical method) and the columns&apos; unit. A value
not identified (negative delay, interval wider than the value or
infinite) has no number: status says why. The warnings go to the error
stream, as does the remark that a time without a unit in whole numbers
from 1000 is read in milliseconds.

Options:
  --time C              time column (numbered from 1; by default the
                        first numeric column)
  --output C            output column (by default the last numeric
                        column)
  --input C             input column (by default the one named as the
                        command: tension, commande, consigne, entrée,
                        PWM, u...; without an input, the step time is
                        identified as well)
  --input-step A        height of the input step without an input
                        column (1 by default)
  --step N              the N-th step found (the first by default)
  --model M             first (first order, the default), first-delay
                        (first order with delay, Broïda), strejc,
                        integrator, second (second order)
  --method M            least-squares (the default) or graphical (the
                        course&apos;s constructions)
  --segments            prints the steps found as CSV
                        step,t0,input_before,input_after instead of the model
  -h, --help            prints this help and exits

Exit status: 0 table written, 1 computation error, 2 file or argument
that cannot be used (message on the error stream).
</translation>
    </message>
    <message>
        <source>option %1 : %2 n&apos;est pas un nombre entier à partir de 1</source>
        <translation>option %1: %2 is not a whole number from 1</translation>
    </message>
    <message>
        <source>un seul fichier à identifier : %1 en trop</source>
        <translation>one file to identify: %1 is one too many</translation>
    </message>
    <message>
        <source>fichier de l&apos;enregistrement manquant</source>
        <translation>recording file missing</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>option --model : %1 inconnu (first, first-delay, second, strejc ou integrator)</source>
        <translation>option --model: unknown %1 (first, first-delay, second, strejc or integrator)</translation>
    </message>
    <message>
        <source>option --method : %1 inconnue (graphical ou least-squares)</source>
        <translation>option --method: unknown %1 (graphical or least-squares)</translation>
    </message>
    <message>
        <source>--input-step ne va pas avec --input : l&apos;échelon est lu sur la colonne d&apos;entrée</source>
        <translation>--input-step does not go with --input: the step is read on the input column</translation>
    </message>
    <message>
        <source>option --input-step : l&apos;échelon ne peut pas être nul</source>
        <translation>option --input-step: the step cannot be zero</translation>
    </message>
    <message>
        <source>pas d&apos;échelon n° %1 (échelons trouvés : %2)</source>
        <translation>no step number %1 (steps found: %2)</translation>
    </message>
    <message>
        <source>attention : %1</source>
        <translation>warning: %1</translation>
    </message>
    <message>
        <source>
Boucle corrigée :
  study-table loop first --gain K --tau T [options]
  study-table loop second --gain K --damping Z --tau2 T [options]
                        processus premier ordre K/(1+Tp) ou second ordre
                        K/(1+2Zp/w0+p²/w0²), w0 = 1/T (par défaut K = 1,
                        T = 1, Z = 0.5), derrière un correcteur, retour
                        unitaire
  --integrator          multiplie le processus par 1/p
  --delay D             retard pur e^(-Dp), D &gt;= 0 (0 par défaut)
  --corrector p|pi|lead|pid
                        P : Kp ; PI : Kp(1+1/(Ti p)) ; avance de phase :
                        Kp(1+a tau p)/(1+tau p) ; PID :
                        Kp(1+1/(Ti p)+Td p/(1+Td p/N)) (p par défaut)
  --kp KP, --ti TI, --td TD, --filter N, --lead-ratio A, --lead-tau TAU
                        paramètres du correcteur (par défaut Kp = 1,
                        Ti = 1, Td = 0.1, N = 10, a = 4, tau = 0.1)
  puis une sortie :
  --margins             marges en CSV quantity,value : gain_margin_db,
                        phase_crossover, phase_margin_deg, gain_crossover,
                        delay_margin, stable (1 ou 0), static_error et
                        ramp_error (échelon et rampe unitaires) ; inf pour
                        une marge ou une erreur infinie, none pour un
                        croisement absent, nan pour l&apos;erreur d&apos;une boucle
                        instable
  --crossings           chaque croisement de 0 dB (gain) et de -180° modulo
                        360° (phase) en CSV kind,omega,gain_db,phase_deg,
                        de --from 0.001 à --to 1000 rad/s
  --step, --ramp        réponse en boucle fermée à un échelon ou une rampe
                        unitaire en CSV time,reference,output,error ;
                        --to T (par défaut environ 10 fois la constante de
                        temps la plus lente) --points N (201)
  --bode, --nichols     boucle ouverte en CSV omega,phase_deg,gain_db ;
                        --from W (0.001) --to W (1000) --points N (201)
  --poles               pôles en boucle fermée en CSV re,im (refusé avec
                        un retard : ils sont en nombre infini)
</source>
        <translation>
Corrected loop:
  study-table loop first --gain K --tau T [options]
  study-table loop second --gain K --damping Z --tau2 T [options]
                        first-order process K/(1+Tp) or second-order
                        K/(1+2Zp/w0+p²/w0²), w0 = 1/T (by default K = 1,
                        T = 1, Z = 0.5), behind a controller, unity
                        feedback
  --integrator          multiplies the process by 1/p
  --delay D             pure delay e^(-Dp), D &gt;= 0 (0 by default)
  --corrector p|pi|lead|pid
                        P: Kp; PI: Kp(1+1/(Ti p)); phase lead:
                        Kp(1+a tau p)/(1+tau p); PID:
                        Kp(1+1/(Ti p)+Td p/(1+Td p/N)) (p by default)
  --kp KP, --ti TI, --td TD, --filter N, --lead-ratio A, --lead-tau TAU
                        controller parameters (by default Kp = 1,
                        Ti = 1, Td = 0.1, N = 10, a = 4, tau = 0.1)
  then one output:
  --margins             margins as CSV quantity,value: gain_margin_db,
                        phase_crossover, phase_margin_deg, gain_crossover,
                        delay_margin, stable (1 or 0), static_error and
                        ramp_error (unit step and unit ramp); inf for
                        an infinite margin or error, none for a
                        crossing that does not exist, nan for the error
                        of an unstable loop
  --crossings           every crossing of 0 dB (gain) and of -180° modulo
                        360° (phase) as CSV kind,omega,gain_db,phase_deg,
                        from --from 0.001 to --to 1000 rad/s
  --step, --ramp        closed-loop response to a unit step or a unit
                        ramp as CSV time,reference,output,error;
                        --to T (by default about 10 times the slowest
                        time constant) --points N (201)
  --bode, --nichols     open loop as CSV omega,phase_deg,gain_db;
                        --from W (0.001) --to W (1000) --points N (201)
  --poles               closed-loop poles as CSV re,im (refused with
                        a delay: there are infinitely many)
</translation>
    </message>
    <message>
        <source>option %1 : %2 doit être strictement positif</source>
        <translation>option %1: %2 must be strictly positive</translation>
    </message>
    <message>
        <source>option %1 : %2 ne doit pas être négatif</source>
        <translation>option %1: %2 must not be negative</translation>
    </message>
    <message>
        <source>option --gain : le gain ne doit pas être nul</source>
        <translation>option --gain: the gain must not be zero</translation>
    </message>
    <message>
        <source>option --lead-ratio : %1 doit dépasser 1</source>
        <translation>option --lead-ratio: %1 must be above 1</translation>
    </message>
    <message>
        <source>--poles : avec un retard, la boucle fermée a une infinité de pôles</source>
        <translation>--poles: with a delay, the closed loop has infinitely many poles</translation>
    </message>
    <message>
        <source>option %1 : seulement avec %2</source>
        <translation>option %1: only with %2</translation>
    </message>
    <message>
        <source>%1 et %2 ne vont pas ensemble</source>
        <translation>%1 and %2 do not go together</translation>
    </message>
    <message>
        <source>sortie manquante : --margins, --crossings, --step, --ramp, --bode, --nichols ou --poles</source>
        <translation>missing output: --margins, --crossings, --step, --ramp, --bode, --nichols or --poles</translation>
    </message>
    <message>
        <source>correcteur inconnu %1 : p, pi, lead ou pid</source>
        <translation>unknown controller %1: p, pi, lead or pid</translation>
    </message>
    <message>
        <source>paramètre de la boucle incorrect</source>
        <translation>incorrect loop parameter</translation>
    </message>
    <message>
        <source>valeurs de la boucle hors d&apos;échelle : pulsations au-delà de 1e-100 à 1e100 rad/s</source>
        <translation>loop values out of scale: angular frequencies beyond 1e-100 to 1e100 rad/s</translation>
    </message>
    <message>
        <source>option --to : %1 s dépasse 300000 fois le retard (%2 s)</source>
        <translation>option --to: %1 s exceeds 300000 times the delay (%2 s)</translation>
    </message>
    <message>
        <source>remarque : %1</source>
        <translation>note: %1</translation>
    </message>
</context>
<context>
    <name>asserv::TabControl</name>
    <message>
        <source>Onglets précédents</source>
        <translation>Previous tabs</translation>
    </message>
    <message>
        <source>Onglets suivants</source>
        <translation>Next tabs</translation>
    </message>
</context>
<context>
    <name>asserv::TeachingAids</name>
    <message>
        <source>Repères</source>
        <translation>Markers</translation>
    </message>
    <message>
        <source>, hors du tracé</source>
        <translation>, beyond the plot</translation>
    </message>
    <message>
        <source>Valeur finale = </source>
        <translation>Final value = </translation>
    </message>
    <message>
        <source>tr5% = </source>
        <translation>t5% = </translation>
    </message>
    <message>
        <source>tm 10-90 % = </source>
        <translation>tr 10-90 % = </translation>
    </message>
    <message>
        <source>Valeur finale = %1 %2</source>
        <translation>Final value = %1 %2</translation>
    </message>
    <message>
        <source>Pseudo-période = </source>
        <translation>Pseudo-period = </translation>
    </message>
    <message>
        <source>Pic = </source>
        <translation>Peak = </translation>
    </message>
    <message>
        <source>Pic = %1 %2</source>
        <translation>Peak = %1 %2</translation>
    </message>
</context>
<context>
    <name>asserv::Units</name>
    <message>
        <source>tr/mn</source>
        <translation>rpm</translation>
    </message>
    <message>
        <source>degrès</source>
        <translation>degrees</translation>
    </message>
    <message>
        <source>degrés</source>
        <translation>degrees</translation>
    </message>
</context>
</TS>
